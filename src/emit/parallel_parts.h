// Writing the parts of one output file on several threads: each part is
// rendered into its own in-memory output and the parts are written in order,
// so the file is byte for byte what one thread would write.
#pragma once

#include <cstddef>
#include <functional>

class OutputFile;

// Renders parts 0 .. count-1 (render(i, part) writes part i into `part`) on
// the work threads and writes them to `out` in order, holding at most two
// parts per thread at once.
void WritePartsInOrder(OutputFile& out, std::size_t count,
                       const std::function<void(std::size_t, OutputFile&)>& render);
