// Steps every grouping node shares: its opening brace, the push that opens
// it, the pop that closes it, and the closing text of each kind.
#pragma once

#include "conversion/conversion.h"

// Reads the token that must open the group. True for "{"; false at the end of
// the source (no message) or for any other token, then `foundFormat` (one %s
// for the token, one %d for the line) is recorded. The token is consumed.
bool ReadOpeningBrace(Conversion& conv, const char* foundFormat);

// Saves the live state before the group changes it; the body then holds no
// fields of its own until its handler says so. False, with "PushObjectStack
// error", when no entry could be made.
bool PushGroupState(Conversion& conv);

// Brings the state saved by the innermost group back into the live state;
// records "PopObjectStack error" when the stack is empty.
void PopGroupState(Conversion& conv);

// The same pop into `saved` instead of the live state. False on an empty stack
// (the message is recorded).
bool PopGroupStateInto(Conversion& conv, ObjectState& saved);

// True for the keywords that open a Switch statement (Switch and LOD): the
// enclosing Switch counts such a child at its closing brace, not here.
bool OpensSwitch(const char* keyword);

// Closing text of a Switch (default branch and end, over the pending case
// line) and the pop.
void CloseSwitch(Conversion& conv);

// Closing text of a Separator (disables, matrix and attribute pops, the
// enclosing texture bound again) around the pop.
void CloseSeparator(Conversion& conv);
