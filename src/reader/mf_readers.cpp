#include "reader/mf_readers.h"

#include "reader/list_scanner.h"

namespace {
constexpr ListScan kLongList{"GetMFLong", "for", 1, true, false};
constexpr ListScan kVec2fList{"GetMFVec2f", "for", 2, true, false};
constexpr ListScan kVec3fList{"GetMFVec3f", "for", 3, true, false};
// One colour without brackets is its three numbers and the alpha.
constexpr ListScan kColorList{"GetMFVec3f", "for", 4, true, true};
}  // namespace

int GetMFLong(std::int32_t& count) { return ScanList(kLongList, count); }

int GetMFVec2f(std::int32_t& count) { return ScanList(kVec2fList, count); }

int GetMFVec3f(std::int32_t& count) { return ScanList(kVec3fList, count); }

int GetMFColor(std::int32_t& count) { return ScanList(kColorList, count); }
