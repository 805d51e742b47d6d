/*
 * Keeps one constant ListScan per kind of list and hands it to ScanList, which does the reading
 * for all of them and whose status is returned unchanged. The overloads with a target pass the
 * same constant plus the target's address, so both forms of a reader follow one description.
 */
#include "reader/mf_readers.h"

#include "reader/list_scanner.h"

namespace {
constexpr ListScan kLongList{"GetMFLong", "for", 1, true, false};
constexpr ListScan kVec2fList{"GetMFVec2f", "for", 2, true, false};
constexpr ListScan kVec3fList{"GetMFVec3f", "for", 3, true, false};
// One colour without brackets is its three numbers and the alpha.
constexpr ListScan kColorList{"GetMFVec3f", "for", 4, true, true};
}  // namespace

int GetMFLong(SourceReader& source, std::int32_t& count) { return ScanList(source, kLongList, count); }

int GetMFVec2f(SourceReader& source, std::int32_t& count) { return ScanList(source, kVec2fList, count); }

int GetMFVec3f(SourceReader& source, std::int32_t& count) { return ScanList(source, kVec3fList, count); }

// kColorList carries the name "GetMFVec3f" too and differs from kVec3fList only in its 4 and its
// last flag.
int GetMFColor(SourceReader& source, std::int32_t& count) { return ScanList(source, kColorList, count); }

int GetMFLong(SourceReader& source, std::int32_t& count, ListTarget& target) {
    return ScanList(source, kLongList, count, &target);
}

int GetMFVec2f(SourceReader& source, std::int32_t& count, ListTarget& target) {
    return ScanList(source, kVec2fList, count, &target);
}

int GetMFVec3f(SourceReader& source, std::int32_t& count, ListTarget& target) {
    return ScanList(source, kVec3fList, count, &target);
}
