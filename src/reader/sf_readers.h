// Readers of single-valued fields. Text buffers are kTokenSize bytes.
#pragma once

struct SourceReader;

// One number's text into `text`; a '}' ends the value and stays in the
// input. 0, or -1 at the end of the input.
int GetSFFloat(SourceReader& source, char* text);
// GetSFFloat's text read as a number (ParseFloatText) into `value`; on
// failure `value` is left as it was.
int GetSFFloatValue(SourceReader& source, float& value);
// One mask such as SIDES or (SIDES|TOP), blanks inside parentheses removed.
// 0, or -1 at the end of the input or on an unmatched ')'.
int GetSFBitMask(SourceReader& source, char* text);
// 1 for TRUE or 1, 0 for any other token, -1 at the end of the input.
int GetSFBool(SourceReader& source);
// Fixed-count vectors; each stops at the first failing read and returns its
// status, values not read keep what the caller preloaded. A '}' where a value
// is expected stays in the input and the missing values read as 0.
int GetSFVec2f(SourceReader& source, float (&v)[2]);
int GetSFVec3f(SourceReader& source, float (&v)[3]);
int GetSFRotation(SourceReader& source, float (&v)[4]);  // axis x, y, z, then the angle
int GetSFMatrix(SourceReader& source, float (&v)[16]);   // in reading order
