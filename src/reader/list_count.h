// The counting pass's loop over a stretch of a bracketed list's raw bytes:
// the values and line feeds up to the first byte the character loop must
// see, without a branch per value. One stretch or many pieces of one (on
// several threads) count alike, so that the pieces, used in order, add up to
// what one walk counts.
#pragma once

#include <cstdint>

// What the counting loop found in a stretch that begins between values.
struct StretchCount {
    // The first byte for the character loop (a bracket, brace, comment,
    // byte 26), or the stretch's end.
    const unsigned char* stopped = nullptr;
    std::int64_t values = 0;  // whole values, without the one in progress
    int lineFeeds = 0;
    // The last value reaches `stopped`: the character loop completes it.
    bool inValue = false;
};

// Counts [begin, end), which must begin between values (after a blank that
// is not a carriage return, or where nothing is in progress). A carriage
// return is dropped, not a blank: "1\r2" is one value.
StretchCount CountStretch(const unsigned char* begin, const unsigned char* end);
