// Writing the parts of one output file on several threads: each part is
// rendered into its own in-memory output and the parts are written in order
// (by whichever thread finishes the part that is due), so the file is byte
// for byte what one thread would write.
#pragma once

#include <cstddef>
#include <functional>

class OutputFile;
class ThreadPool;

// Renders parts 0 .. count-1 (render(i, part) writes part i into `part`) on
// the threads of `pool` and writes them to `out` in order, holding at most
// PartsInFlight() parts at once. `prepare`, when given, runs on the calling
// thread for each part in order before the part is rendered, at most
// PartsInFlight() parts ahead of the writing (so that part i may use what
// prepare(i) left in entry i % PartsInFlight() of a table of the caller's).
// A part (or a prepare) that throws stops the writing: the parts before it
// are written, none after it, and the failure of the first failing part is
// rethrown.
void WritePartsInOrder(ThreadPool& pool, OutputFile& out, std::size_t count,
                       const std::function<void(std::size_t, OutputFile&)>& render,
                       const std::function<void(std::size_t)>& prepare = {});

// How many parts WritePartsInOrder holds at once, prepared or rendered and
// not yet written (two per thread of `pool`).
std::size_t PartsInFlight(const ThreadPool& pool);
