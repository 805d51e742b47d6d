// Field readers not yet written.
#include "reader/mf_readers.h"
#include "reader/sf_readers.h"
#include "reader/token_reader.h"
int GetSFFloat(char* text) { return GetSFToken(text); }
int GetSFBitMask(char* text) { return GetSFToken(text); }
// The token's text is dropped: a successful read gives 0 whatever it says, a failed one -1.
int GetSFBool() { char t[kTokenSize]; return GetSFToken(t) ? -1 : 0; }
// Reports success without consuming input or touching the array, so the caller's preloaded values
// stay.
int GetSFVec2f(float (&)[2]) { return 0; }
int GetSFVec3f(float (&)[3]) { return 0; }
int GetSFRotation(float (&)[4]) { return 0; }
int GetSFMatrix(float (&)[16]) { return 0; }
// An empty list is reported and no input is consumed.
int GetMFLong(std::int32_t& count) { count = 0; return 0; }
int GetMFVec2f(std::int32_t& count) { count = 0; return 0; }
int GetMFVec3f(std::int32_t& count) { count = 0; return 0; }
int GetMFColor(std::int32_t& count) { count = 0; return 0; }
int CountMFValues() { return 0; }
int CountMFVec3f() { return 0; }
