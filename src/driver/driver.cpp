#include "driver/driver.h"

#include "driver/configuration.h"
#include "driver/conversion_state.h"
#include "emit/output_frame.h"
#include "emit/prescan.h"
#include "reader/messages.h"
#include "scene/dispatcher.h"
#include "scene/object_stack.h"

namespace {
void PrintUsage(std::FILE* out) {
    std::fprintf(out, "\nUsage: <source>\n");
    std::fprintf(out, "  A default filename consisting of the source filename with a prefix\n");
    std::fprintf(out, "and a file extension of '.c' and '.h' will be created. See the KESTREL.cfg\n");
    std::fprintf(out, "for user defined settings.\n");
}

// Prints the failure message and, for the two passes, the closing line.
int Fail(bool withClosingLine) {
    DropPendingWarning();
    std::fprintf(conv.consoleOut, "\n%s\n", conv.messageBuffer);
    if (withClosingLine) std::fprintf(conv.consoleOut, "\nConvertion NOT successful.\n");
    ClearConversionState();
    return 1;
}
}  // namespace

namespace {
int Convert(int argc, const char* const* argv, std::FILE* out);
}  // namespace

int RunKestrel(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    conv.consoleOut = out;
    conv.warningOut = err;
    const int code = Convert(argc, argv, out);
    // The caller's streams are not ours to keep after the run.
    conv.consoleOut = nullptr;
    conv.warningOut = nullptr;
    return code;
}

namespace {
int Convert(int argc, const char* const* argv, std::FILE* out) {
    ClearConversionState();
    if (argc != 2) {
        PrintUsage(out);
        return 1;
    }
    ReadConfiguration();
    if (OpenSource(argv[1]) != 0) return Fail(false);
    ResetConversionState();
    if (PreScan() != 0) return Fail(true);
    if (OpenOutputFiles() != 0) return Fail(false);
    if (DispatchNodes() != 0) return Fail(true);
    FlushPendingWarning();
    const int left = EntriesClosedAtEnd() + ReleaseObjectStack();
    std::fprintf(out, "\nNodes left on the stack = %d", left);
    std::fprintf(out, "\nConvertion successful.\n");
    ClearConversionState();
    return 0;
}
}  // namespace
