// The converting pass.
#pragma once

struct Conversion;

// Reads node keywords to the end of the source, runs each keyword's handler
// and the DEF and Switch bookkeeping after it, then writes the epilogue.
// Returns 0 at the end of the source, else the failing handler's result (the
// generated files are then closed as they stand).
int DispatchNodes(Conversion& conv);

// Makes `token`, read ahead by a handler, the next keyword the loop takes.
void HoldAsNextKeyword(Conversion& conv, const char* token);

// End of a DEF after the one node that followed its name: runs EndDEF when
// a DEF is innermost and `keyword` is not "DEF".
void RunDefStep(Conversion& conv, const char* keyword);

// Bookkeeping after a completed node inside a Switch: "break;" and the next
// case label. `keyword` is the node's keyword.
void RunSwitchStep(Conversion& conv, const char* keyword);

// Closes the entries still open at the end of the source, one per pass, as
// their closing braces (or the ends of their DEFs) would, each pass followed
// by the Switch step. Returns how many entries it closed (also kept in
// conv.entriesClosedAtEnd, which the driver prints).
int CloseOpenEntries(Conversion& conv);
