// The shared message buffer: a failing routine formats one line into
// conv.messageBuffer (cut to 255 characters) and returns nonzero; only the
// driver prints it. A message that the conversion goes on after is also shown
// on the warning stream as "kestrel: warning: <message>", once it is replaced
// or the conversion ends well; end-of-input messages never are.
#pragma once

#if defined(__GNUC__)
#define KESTREL_PRINTF(a, b) __attribute__((format(printf, a, b)))
#else
#define KESTREL_PRINTF(a, b)
#endif

// Records a message (printf-style, only %s and %d are used).
void RecordMessage(const char* format, ...) KESTREL_PRINTF(1, 2);
// Records an end-of-input message: never shown as a warning.
void RecordEndMessage(const char* format, ...) KESTREL_PRINTF(1, 2);
// Shows the pending message as a warning, if it is one.
void FlushPendingWarning();
// Forgets the pending message (it is the failure the driver prints).
void DropPendingWarning();
