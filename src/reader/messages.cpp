#include "reader/messages.h"

#include <cstdarg>
#include <cstdio>

#include "driver/conversion_state.h"

namespace {
void Record(bool isEnd, const char* format, va_list args) {
    FlushPendingWarning();
    std::vsnprintf(conv.messageBuffer, sizeof conv.messageBuffer, format, args);
    conv.messagePending = true;
    conv.messageIsEnd = isEnd;
}
}  // namespace

void RecordMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Record(false, format, args);
    va_end(args);
}

void RecordEndMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Record(true, format, args);
    va_end(args);
}

void FlushPendingWarning() {
    if (conv.messagePending && !conv.messageIsEnd && conv.warningOut)
        std::fprintf(conv.warningOut, "kestrel: warning: %s\n", conv.messageBuffer);
    conv.messagePending = false;
}

void DropPendingWarning() { conv.messagePending = false; }
