/*
 * Keeps one formatted message at a time in the source's sink; recording another first prints a
 * pending warning to the warnings stream, while a pending end message is discarded unprinted.
 */
#include "reader/messages.h"

#include <cstdarg>
#include <cstdio>

#include "reader/source_reader.h"

namespace {
void Record(SourceReader& source, bool isEnd, const char* format, va_list args) {
    // Must come before the formatting, since it prints from the buffer that vsnprintf overwrites.
    FlushPendingWarning(source);
    MessageSink& sink = source.messages;
    std::vsnprintf(sink.text, sizeof sink.text, format, args);
    sink.pending = true;
    sink.isEnd = isEnd;
}
}  // namespace

void RecordMessage(SourceReader& source, const char* format, ...) {
    va_list args;
    va_start(args, format);
    Record(source, false, format, args);
    va_end(args);
}

void RecordEndMessage(SourceReader& source, const char* format, ...) {
    va_list args;
    va_start(args, format);
    Record(source, true, format, args);
    va_end(args);
}

void FlushPendingWarning(SourceReader& source) {
    MessageSink& sink = source.messages;
    if (sink.pending && !sink.isEnd && sink.warnings) std::fprintf(sink.warnings, "kestrel: warning: %s\n", sink.text);
    sink.pending = false;
}

// Clears a pending end message too, printing nothing.
void DropPendingWarning(SourceReader& source) { source.messages.pending = false; }
