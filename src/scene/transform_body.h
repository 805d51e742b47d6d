// Steps the five transform nodes share while reading their bodies.
#pragma once

struct Conversion;

// What a body token that is no field name of the node means.
enum class BodyToken {
    OPENING,  // the opening brace: reading goes on
    CLOSING,  // the closing brace after the opening one: write the calls
    ENDED,    // the node ends without writing (its message is recorded)
};

// Classifies `token`. A first character '{' notes the opening brace in
// `braceSeen`; '}' closes the node, or before any '{' records "Unbalance
// brace error"; any other token records `foundFormat` (one %s for the token,
// one %d for the line).
BodyToken ClassifyBodyToken(Conversion& conv, const char* token, bool& braceSeen, const char* foundFormat);

// `radians` in degrees by the converter's factor, computed in double and
// rounded to float.
float ToDegrees(float radians);
