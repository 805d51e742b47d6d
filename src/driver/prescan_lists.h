// The counting pass's lists read in place: what follows a counted name (its
// list, and a list node's braces and field around it) read straight from 64
// bytes of the input's window, where those bytes are plain, so that the walk
// goes on without handing the name to the readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reader/byte_blocks.h"

// A counted name whose value the walk may read in place.
struct CountedName {
    std::string_view field;  // the field after a list node's "{"; empty: the name is a field
    int withoutBrackets;     // the values a list without brackets holds
    bool closingBrace;       // a list node's list must be followed by "}"
};

// What an in-place read took from the byte after the name.
struct InPlaceRead {
    std::size_t consumed = 0;  // bytes, up to the byte after what the readers take
    std::int64_t values = 0;   // the values the counting reader counts
};

#if KESTREL_BYTE_BLOCKS
// Reads what follows the counted name `name` from `bytes` (the byte after
// its last; 64 bytes readable) as the pass's readers read it: true with
// `read` set when it all lies in those bytes, holds no byte for the
// character reader (nor another control) and no fault; false, nothing
// read, otherwise.
bool ReadCountedInPlace(const unsigned char* bytes, const CountedName& name, InPlaceRead& read);
#endif
