#include "reader/list_scanner.h"
#include "reader/mf_readers.h"

namespace {
// Both counting readers report under one name, whatever list they count.
constexpr ListScan kValueCount{"GetMFLong", "in", 1, false, false};
constexpr ListScan kVec3fCount{"GetMFLong", "in", 3, false, false};

int Count(SourceReader& source, const ListScan& scan) {
    std::int32_t count = 0;
    return ScanList(source, scan, count) != 0 ? -1 : count;
}
}  // namespace

int CountMFValues(SourceReader& source) { return Count(source, kValueCount); }

int CountMFVec3f(SourceReader& source) { return Count(source, kVec3fCount); }
