// DirectionalLight, PointLight and SpotLight: light settings numbered from
// FIRST_LIGHT in the order the lights appear.
#include <algorithm>
#include <cstring>

#include "conversion/conversion.h"
#include "conversion/code_writer.h"
#include "reader/messages.h"
#include "reader/number_text.h"
#include "reader/sf_readers.h"
#include "reader/token_reader.h"
#include "reader/window_body.h"
#include "scene/node_handlers.h"

namespace {
enum class LightKind { DIRECTIONAL, POINT, SPOT };

// One light node's values, starting at their defaults.
struct Light {
    LightKind kind;
    int on = 1;
    float intensity = 1.0f;
    float color[3] = {1.0f, 1.0f, 1.0f};
    float direction[3] = {0.0f, 0.0f, -1.0f};
    float location[3] = {0.0f, 0.0f, 1.0f};
    float dropOffRate = 0.0f;
    float cutOffAngle = 0.785398f;
};

// Radians to degrees: GL's cutoff is the cone's half-angle, as cutOffAngle is.
constexpr double kDegreesPerRadian = 57.29578121995553;
// GL's spot exponent runs from 0 to 128 where dropOffRate runs from 0 to 1.
constexpr double kExponentScale = 128.0;

constexpr FormatString<float, float, float> kColourLine = "__m[0] = %.*f;\t__m[1] = %.*f;\t__m[2] = %.*f;\n";
constexpr FormatString<float, float, float> kPointLine = "__m[0] = %.*f;\t__m[1] = %.*f;\t__m[2] = %.*f;\t__m[3] = 1.0;\n";

constexpr bool HasDirection(LightKind kind) { return kind != LightKind::POINT; }
constexpr bool HasLocation(LightKind kind) { return kind != LightKind::DIRECTIONAL; }

int ReadFloat(Conversion& conv, float& value) { return GetSFFloatValue(conv.source, value); }

// Reads the value of field `name` into `status` (0 or the failing reader's
// status) when the light has that field; false when it has not.
bool ReadLightField(Conversion& conv, Light& light, const char* name, int& status) {
    status = 0;
    if (std::strcmp(name, "on") == 0) {
        light.on = GetSFBool(conv.source);
        if (light.on < 0) status = light.on;
    } else if (std::strcmp(name, "intensity") == 0) {
        status = ReadFloat(conv, light.intensity);
    } else if (std::strcmp(name, "color") == 0) {
        status = GetSFVec3f(conv.source, light.color);
    } else if (std::strcmp(name, "direction") == 0 && HasDirection(light.kind)) {
        status = GetSFVec3f(conv.source, light.direction);
    } else if (std::strcmp(name, "location") == 0 && HasLocation(light.kind)) {
        status = GetSFVec3f(conv.source, light.location);
    } else if (std::strcmp(name, "dropOffRate") == 0 && light.kind == LightKind::SPOT) {
        status = ReadFloat(conv, light.dropOffRate);
    } else if (std::strcmp(name, "cutOffAngle") == 0 && light.kind == LightKind::SPOT) {
        status = ReadFloat(conv, light.cutOffAngle);
    } else {
        return false;
    }
    return true;
}

// Inline where it is called, so that the template's pieces are constants.
KESTREL_LINE_INLINE void WriteVector(Conversion& conv, const FormatString<float, float, float>& format,
                                     const float (&v)[3]) {
    WriteIndented(conv, format, v[0], v[1], v[2]);
}

// `a` x `b` computed in double, rounded to float.
float Product(float a, double b) { return RoundToFloat(static_cast<double>(a) * b); }

// The colour GL takes: the light's colour scaled by its intensity.
void WriteColour(Conversion& conv, const Light& light) {
    const double intensity = static_cast<double>(light.intensity);
    const float scaled[3] = {Product(light.color[0], intensity), Product(light.color[1], intensity),
                             Product(light.color[2], intensity)};
    WriteVector(conv, kColourLine, scaled);
}

// GL takes a directional light's position as the direction towards the
// light, the opposite of the way its light travels. 0 - d, never -d: a zero
// component stays +0 and is written without a minus sign.
void WriteTowardsLight(Conversion& conv, const float (&direction)[3]) {
    const float towards[3] = {0.0f - direction[0], 0.0f - direction[1], 0.0f - direction[2]};
    WriteVector(conv, "__m[0] = %.*f;\t__m[1] = %.*f;\t__m[2] = %.*f;\t__m[3] = 0.0;\n", towards);
}

// The lines of a light that is on (inline where the light closes).
KESTREL_LINE_INLINE void WriteEnabledLight(Conversion& conv, const Light& light, int n) {
    WriteColour(conv, light);
    WriteIndented(conv, "glLightfv( (FIRST_LIGHT+%d), GL_DIFFUSE, __m );\n", n);
    if (light.kind == LightKind::DIRECTIONAL) {
        WriteTowardsLight(conv, light.direction);
    } else {
        WriteVector(conv, kPointLine, light.location);
    }
    WriteIndented(conv, "glLightfv( (FIRST_LIGHT+%d), GL_POSITION, __m );\n", n);
    if (light.kind == LightKind::SPOT) {
        WriteVector(conv, kPointLine, light.direction);
        WriteIndented(conv, "glLightfv( (FIRST_LIGHT+%d), GL_SPOT_DIRECTION, __m );\n", n);
        const float cutOff = Product(light.cutOffAngle, kDegreesPerRadian);
        WriteIndented(conv, "glLightf( (FIRST_LIGHT+%d), GL_SPOT_CUTOFF, %.*f );\n", n, cutOff);
        const float exponent = Product(light.dropOffRate, kExponentScale);
        WriteIndented(conv, "glLightf( (FIRST_LIGHT+%d), GL_SPOT_EXPONENT, %.*f );\n", n, exponent);
    }
    WriteIndented(conv, "glEnable( (FIRST_LIGHT+%d) );\n", n);
}

// Writes the light at its closing brace. A light that is off is disabled
// and keeps its number free for the next light.
void CloseLight(Conversion& conv, const Light& light) {
    const int n = conv.lightCount;
    if (light.on != 1) {
        WriteIndented(conv, "glDisable( (FIRST_LIGHT+%d) );\n", n);
        return;
    }
    WriteEnabledLight(conv, light, n);
    ++conv.lightCount;
}

// Where a number field of a light goes.
enum class LightSlot : std::uint8_t { INTENSITY, COLOR, DIRECTION, LOCATION, DROP_OFF_RATE, CUT_OFF_ANGLE };

float* SlotValues(Light& light, LightSlot slot) {
    switch (slot) {
    case LightSlot::INTENSITY: return &light.intensity;
    case LightSlot::COLOR: return light.color;
    case LightSlot::DIRECTION: return light.direction;
    case LightSlot::LOCATION: return light.location;
    case LightSlot::DROP_OFF_RATE: return &light.dropOffRate;
    case LightSlot::CUT_OFF_ANGLE: return &light.cutOffAngle;
    }
    return nullptr;
}

// The number fields of a light of one kind, with where each value goes.
struct LightFields {
    WindowField fields[6] = {};
    LightSlot slots[6] = {};
    std::size_t count = 0;
    constexpr void add(std::string_view name, LightSlot slot, std::uint8_t n) {
        fields[count] = {name, n};
        slots[count++] = slot;
    }
};

// The fields of a light of kind `kKind`, a constant table.
template <LightKind kKind>
constexpr LightFields kLightFields = [] {
    LightFields f;
    f.add("intensity", LightSlot::INTENSITY, 1);
    f.add("color", LightSlot::COLOR, 3);
    if (HasDirection(kKind)) f.add("direction", LightSlot::DIRECTION, 3);
    if (HasLocation(kKind)) f.add("location", LightSlot::LOCATION, 3);
    if (kKind == LightKind::SPOT) {
        f.add("dropOffRate", LightSlot::DROP_OFF_RATE, 1);
        f.add("cutOffAngle", LightSlot::CUT_OFF_ANGLE, 1);
    }
    return f;
}();

// The light's body read whole from the input's window (see ReadWindowBody);
// false with nothing read otherwise ("on" is left to the token loop). The
// kind is a parameter, so that its fields are constants.
template <LightKind kKind>
bool ReadWindowLight(Conversion& conv, Light& light) {
    constexpr const LightFields& f = kLightFields<kKind>;
    WindowValues values;
    if (!ReadWindowBody(conv.source, std::span<const WindowField>(f.fields, f.count), values)) return false;
    for (std::size_t i = 0; i < f.count; ++i)
        if (values.has(i)) std::copy_n(values.numbers[i].begin(), f.fields[i].count, SlotValues(light, f.slots[i]));
    return true;
}

// The light's node read token by token; unknown tokens are recorded with
// `foundFormat` and skipped one by one.
int ReadLightTokens(Conversion& conv, Light& light, const char* foundFormat) {
    bool opened = false;
    char token[kTokenSize];
    for (;;) {
        if (int status = GetSFToken(conv.source, token)) return status;
        int status = 0;
        if (ReadLightField(conv, light, token, status)) {
            if (status != 0) return status;
        } else if (token[0] == '{') {
            opened = true;
        } else if (token[0] == '}') {
            if (opened) CloseLight(conv, light);
            else RecordMessage(conv.source, "Unbalance brace error (Line:%d).", conv.source.lineNumber);
            return 0;
        } else {
            RecordMessage(conv.source, foundFormat, token, conv.source.lineNumber);
        }
    }
}

// Reads the light's node of kind `kKind` and writes it at its closing brace.
template <LightKind kKind>
int ConvertLight(Conversion& conv, const char* foundFormat) {
    Light light{kKind};
    if (!ReadWindowLight<kKind>(conv, light)) return ReadLightTokens(conv, light, foundFormat);
    CloseLight(conv, light);
    return 0;
}
}  // namespace

int ConvertDirectionalLight(Conversion& conv) {
    return ConvertLight<LightKind::DIRECTIONAL>(conv, "Found <%s> in a DIRECTIONALLIGHT NODE (Line:%d).");
}

int ConvertPointLight(Conversion& conv) {
    return ConvertLight<LightKind::POINT>(conv, "Found <%s> in a POINTLIGHT NODE (Line:%d).");
}

int ConvertSpotLight(Conversion& conv) {
    return ConvertLight<LightKind::SPOT>(conv, "Found <%s> in a SPOTLIGHT NODE (Line:%d).");
}
