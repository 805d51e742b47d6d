// The one loop behind the list readers and the pre-scan's counting readers,
// so that the counting pass counts exactly the values the converting pass
// reads.
#pragma once

#include <cstdint>

struct ListTarget;
struct SourceReader;

// What one list reader does with the values it meets.
struct ListScan {
    const char* reader;       // reader name in messages
    const char* preposition;  // "for" in the reading readers, "in" in the counting ones
    // Without brackets the list ends once `count` reaches this.
    std::int32_t countWithoutBrackets;
    bool store;  // store each value in the number storage, else only count it
    bool color;  // store 1.0 after every third number of a colour
};

// Reads one value without brackets or one '[' ... ']' list, setting `count`
// to the floats stored (the values counted), into the number storage from
// entry 0 or, given a target, appended to the target's list. A brace
// outside brackets ends the list and stays in the input. 0, or -1 with the
// reader's message; on failure `count` holds what was stored so far.
int ScanList(SourceReader& source, const ListScan& scan, std::int32_t& count, ListTarget* target = nullptr);
