// The message of a fault: a failing routine formats one line into the
// reader's message sink (cut to 255 characters) and returns nonzero; only
// the driver prints it. A message that the conversion goes on after is also
// shown on the warning stream as "kestrel: warning: <message>", once it is
// replaced or the conversion ends well; end-of-input messages never are.
#pragma once

struct SourceReader;

#if defined(__GNUC__)
#define KESTREL_PRINTF(a, b) __attribute__((format(printf, a, b)))
#else
#define KESTREL_PRINTF(a, b)
#endif

// Records a message (printf-style, only %s and %d are used).
void RecordMessage(SourceReader& source, const char* format, ...) KESTREL_PRINTF(2, 3);
// Records an end-of-input message: never shown as a warning.
void RecordEndMessage(SourceReader& source, const char* format, ...) KESTREL_PRINTF(2, 3);
// Shows the pending message as a warning, if it is one.
void FlushPendingWarning(SourceReader& source);
// Forgets the pending message (it is the failure the driver prints).
void DropPendingWarning(SourceReader& source);
