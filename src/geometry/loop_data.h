// The data of one loop-form set: its floats as decimal texts at the
// precision in force, its integers, the distinct texts of its material
// steps, and the writing of all of them as a C block that reads the texts
// into static arrays on its first run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class OutputFile;

// Floats of the set, each the decimal text the immediate form would write.
class LoopFloats {
public:
    explicit LoopFloats(std::uint16_t precision);

    // Appends `count` values; false when one of them has a text the
    // generated reader cannot turn back into the same float (more than 15
    // digits, or not finite).
    bool add(const float* values, int count);
    // Index of the vector of three `values` in a table of distinct vector
    // texts (its own store, added to the floats by `takeTable`); -1 when a
    // text cannot be carried.
    std::int32_t tableIndex(const float* values);
    // Appends the distinct vectors met by tableIndex; returns the float
    // offset where they start.
    std::int64_t takeTable();

    std::int64_t count() const { return count_; }
    const std::string& text() const { return text_; }

private:
    std::int64_t addText(std::string& to, const float* values, int count);
    void growTable();

    std::uint16_t precision_;
    std::string number_;  // scratch for one rendering
    std::string text_;    // texts separated by one space
    std::int64_t count_ = 0;
    // The distinct vectors: their texts, where each starts, and an open
    // addressed table of (index + 1) by the hash of the text.
    std::string tableText_;
    std::vector<std::uint32_t> tableStarts_;
    std::vector<std::uint32_t> slots_;
};

// The distinct texts of a set's material steps; step k of the set is case
// `cases[k]` (0 for a step that wrote nothing).
class LoopSteps {
public:
    // Records the text of the next step.
    void add(std::string_view text);
    bool any() const { return !texts_.empty(); }
    const std::vector<std::int32_t>& cases() const { return cases_; }
    // The switch over `selector` whose case n writes text n, at `depth` tabs.
    void writeSwitch(OutputFile& out, long depth, std::string_view selector) const;

private:
    std::vector<std::string> texts_;
    std::vector<std::int32_t> cases_;
};

// Writes the opening of the set's block at `depth` tabs: the texts of
// `floats` then of `ints` in chunks, the static arrays loopFloats (when any
// floats) and loopInts (when any integers), and the reading of the texts on
// the first run, with the declarations `locals` of the caller's loop before
// it. The caller writes its loop and then the closing brace.
void WriteLoopData(OutputFile& out, long depth, const LoopFloats& floats, const std::vector<std::int32_t>& ints,
                   const std::vector<std::string>& locals);

// The closing brace of the block at `depth` tabs.
void WriteLoopEnd(OutputFile& out, long depth);

// Writes `line` at `depth` tabs, then a line feed.
void WriteLoopLine(OutputFile& out, long depth, std::string_view line);
