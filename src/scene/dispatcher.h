// The converting pass.
#pragma once

// Reads node keywords to the end of the source, runs each keyword's handler
// and the DEF and Switch bookkeeping after it, then writes the epilogue.
// Returns 0 at the end of the source, else the failing handler's result (the
// generated files are then closed as they stand).
int DispatchNodes();

// Bookkeeping after a completed node inside a Switch: "break;" and the next
// case label. `keyword` is the node's keyword.
void RunSwitchStep(const char* keyword);

// Closes the entries still open at the end of the source, one per pass, as the
// dispatcher does after a completed node. Returns how many it closed.
int CloseOpenEntries();

// Number of entries CloseOpenEntries closed in this run (printed by the driver).
int EntriesClosedAtEnd();
