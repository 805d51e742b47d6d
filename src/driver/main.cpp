#include <cstdio>
#include <cstdlib>

#include "driver/command_help.h"
#include "driver/driver.h"
#include "driver/work_threads.h"
#include "reader/number_text.h"

int main(int argc, char** argv) {
    if (const auto code = RunInformationOption(argc, argv, stdout, KESTREL_VERSION)) return *code;
    // KESTREL_THREADS=n caps the threads of the heavy loops (1: one thread).
    if (const char* threads = std::getenv("KESTREL_THREADS")) {
        const std::int32_t n = ParseIntText(threads);
        if (n > 0) SetWorkThreads(static_cast<unsigned>(n));
    }
    return RunKestrel(argc, argv, stdout, stderr);
}
