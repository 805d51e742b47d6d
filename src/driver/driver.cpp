/*
 * Runs one conversion from request to exit code: 0 on success, 1 on failure. A Conversion local to
 * the call takes its streams and paths from the request, then passes through configuration, source
 * opening, reset, pre-scan, output opening and node dispatch. The first of these steps to report a
 * fault ends the run through one common failure report.
 */
#include "driver/driver.h"

#include <cstdarg>
#include <cstdlib>

#include "conversion/conversion.h"
#include "conversion/object_stack.h"
#include "conversion/output_frame.h"
#include "emit/output_file.h"
#include "driver/configuration.h"
#include "driver/prescan.h"
#include "kestrel/kestrel.h"
#include "reader/messages.h"
#include "reader/number_text.h"
#include "scene/dispatcher.h"

void PrintUsage(std::FILE* out) {
    std::fprintf(out, "\nUsage: <source>\n");
    std::fprintf(out, "  A default filename consisting of the source filename with a prefix\n");
    std::fprintf(out, "and a file extension of '.c' and '.h' will be created. See the KESTREL.cfg\n");
    std::fprintf(out, "for user defined settings.\n");
}

namespace {
// A console line of the run (none when the caller gave no console).
void Print(const Conversion& conv, const char* format, ...) KESTREL_PRINTF(2, 3);
void Print(const Conversion& conv, const char* format, ...) {
    if (!conv.consoleOut) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(conv.consoleOut, format, args);
    va_end(args);
}

// Prints the failure message and, for the two passes, the closing line.
int Fail(Conversion& conv, bool withClosingLine) {
    DropPendingWarning(conv.source);
    Print(conv, "\n%s\n", conv.source.messages.text);
    if (withClosingLine) Print(conv, "\nConvertion NOT successful.\n");
    return 1;
}

// KESTREL_THREADS=n caps the threads of the heavy loops (1: one thread).
unsigned ThreadsFromEnvironment() {
    // Unset, zero or negative all give 0, which leaves the count to the machine's processors.
    const char* threads = std::getenv("KESTREL_THREADS");
    const std::int32_t n = threads ? ParseIntText(threads) : 0;
    return n > 0 ? static_cast<unsigned>(n) : 0;
}

int Run(Conversion& conv, const std::string& sourcePath, const std::string* text) {
    ReadConfiguration(conv);
    if (OpenSource(conv, sourcePath, text) != 0) return Fail(conv, false);
    ResetConversionState(conv);
    // The pre-scan reads through the source, sizes the number storage and rewinds, so dispatch
    // starts at the beginning again. It runs before the outputs are opened, so a source it refuses
    // never gets that far.
    if (PreScan(conv) != 0) return Fail(conv, true);
    if (OpenOutputFiles(conv) != 0) return Fail(conv, false);
    if (DispatchNodes(conv) != 0) return Fail(conv, true);
    // A warning still pending after the last node is shown now, before a failed write records a
    // message of its own.
    FlushPendingWarning(conv.source);
    const int left = conv.entriesClosedAtEnd + ReleaseObjectStack(conv);
    // Every file is closed before the result is told: a write that failed
    // (a full disk) fails the conversion.
    for (const auto& file : conv.outputFiles) file->close();
    if (!conv.unwrittenFile.empty()) {
        RecordMessage(conv.source, "Target file <%s> could not be written.", conv.unwrittenFile.c_str());
        return Fail(conv, true);
    }
    // Entries left over are only reported; the result is still 0.
    Print(conv, "\nNodes left on the stack = %d", left);
    Print(conv, "\nConvertion successful.\n");
    return 0;
}
}  // namespace

int ConvertOnThreads(const kestrel::Request& request, unsigned threads, const std::string* text) {
    Conversion conv(threads);
    conv.consoleOut = request.console;
    conv.source.messages.warnings = request.warnings;
    conv.directory = request.directory;
    // Needs conv.directory, set just above: when the request names no configuration, the file is
    // looked for in the output directory.
    conv.configPath = request.config.empty() ? OutputPath(conv, kConfigurationFileName) : request.config;
    return Run(conv, request.source, text);
}

int kestrel::Convert(const Request& request) { return ConvertOnThreads(request, ThreadsFromEnvironment()); }
