// The data of one loop-form set: its floats as decimal texts at the
// precision in force, its integers, the distinct texts of its material
// steps, and the writing of all of them as a C block that reads the texts
// into static arrays on its first run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ThreadPool;

class OutputFile;

// Floats of the set, each written as the decimal text the immediate form
// would write. The values are held by the caller and must outlive the
// writing; they are checked when added and formatted as they are written.
class LoopFloats {
public:
    // Values written with `precision` decimals, checked on the threads of `pool`.
    LoopFloats(std::uint16_t precision, ThreadPool& pool) : precision_(precision), pool_(&pool) {}

    // Appends `count` values; false (appending nothing) when one of them has
    // a text the generated reader cannot turn back into the same float (more
    // than 15 digits, or not finite).
    bool add(const float* values, std::int64_t count);

    // A run of values appended by one add.
    struct Run {
        const float* values;
        std::int64_t count;
    };

    std::int64_t count() const { return count_; }
    std::uint16_t precision() const { return precision_; }
    const std::vector<Run>& runs() const { return runs_; }

private:
    std::uint16_t precision_;
    std::vector<Run> runs_;
    std::int64_t count_ = 0;
    ThreadPool* pool_;
};

// Integers of the set: lists held by the caller, one after another.
class LoopInts {
public:
    // Appends `list` (kept by reference: it must outlive the writing) and
    // returns where it starts.
    std::size_t add(const std::vector<std::int32_t>& list);
    std::size_t count() const { return count_; }
    const std::vector<const std::vector<std::int32_t>*>& lists() const { return lists_; }

private:
    std::vector<const std::vector<std::int32_t>*> lists_;
    std::size_t count_ = 0;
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
// floats) and loopInts (when any integers), the declarations `locals` of
// the caller's loop, and the reading of the texts on the first run. The
// caller writes its loop and then the closing brace.
void WriteLoopData(ThreadPool& pool, OutputFile& out, long depth, const LoopFloats& floats, const LoopInts& ints,
                   const std::vector<std::string>& locals);

// The closing brace of the block at `depth` tabs.
void WriteLoopEnd(OutputFile& out, long depth);

// Writes `line` at `depth` tabs, then a line feed.
void WriteLoopLine(OutputFile& out, long depth, std::string_view line);
