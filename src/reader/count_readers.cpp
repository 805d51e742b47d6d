#include "reader/list_scanner.h"
#include "reader/mf_readers.h"

namespace {
// Both counting readers report under one name, whatever list they count.
constexpr ListScan kValueCount{"GetMFLong", "in", 1, false, false};
constexpr ListScan kVec3fCount{"GetMFLong", "in", 3, false, false};

int Count(const ListScan& scan) {
    std::int32_t count = 0;
    return ScanList(scan, count) != 0 ? -1 : count;
}
}  // namespace

int CountMFValues() { return Count(kValueCount); }

int CountMFVec3f() { return Count(kVec3fCount); }
