#include "scene/transform_body.h"

#include "conversion/conversion.h"
#include "reader/messages.h"
#include "reader/number_text.h"

BodyToken ClassifyBodyToken(Conversion& conv, const char* token, bool& braceSeen, const char* foundFormat) {
    if (token[0] == '{') {
        braceSeen = true;
        return BodyToken::OPENING;
    }
    if (token[0] == '}') {
        if (braceSeen) return BodyToken::CLOSING;
        RecordMessage(conv.source, "Unbalance brace error (Line:%d).", conv.source.lineNumber);
        return BodyToken::ENDED;
    }
    RecordMessage(conv.source, foundFormat, token, conv.source.lineNumber);
    return BodyToken::ENDED;
}

float ToDegrees(float radians) {
    // This factor, not the exact 180/pi, is what generated scenes have
    // always been written with.
    constexpr double kDegreesPerRadian = 57.29578121995553;
    return RoundToFloat(static_cast<double>(radians) * kDegreesPerRadian);
}
