// The one record of a conversion: everything the stages and node handlers
// share lives here, in `conv`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "driver/cow_list.h"
#include "scene/tracked_matrix.h"

class OutputFile;
class InputSource;

// objectType codes: the kind of the innermost open group.
enum : std::int32_t {
    OBJECT_TOP = 0,
    OBJECT_GROUP = 1,
    OBJECT_SWITCH = 2,
    OBJECT_SEPARATOR = 4,
    OBJECT_TRANSFORM_SEPARATOR = 8,
    OBJECT_DEF = 16,
};

// Fields a grouping node may hold between its children: none, or those of
// the node that opened the innermost group.
enum class BodyFields : std::int8_t { NONE, ANCHOR, LOD };

// Binding codes of materialBinding and normalBinding.
enum : std::int16_t {
    BINDING_DEFAULT = 0,
    BINDING_OVERALL = 1,
    BINDING_PER_PART = 2,
    BINDING_PER_FACE = 4,
    BINDING_PER_VERTEX = 8,
    BINDING_PER_PART_INDEXED = 16,
    BINDING_PER_FACE_INDEXED = 32,
    BINDING_PER_VERTEX_INDEXED = 64,
};

// BUILD values: every set as immediate-mode lines, or big sets as data and a loop.
enum : std::int16_t { kBuildStatic = 0, kBuildLoop = 1 };

// The configuration values read from KESTREL.Cfg.
struct ConverterSettings {
    std::int16_t precision = 0;
    std::int16_t separator = 0;
    std::int16_t lightsOff = 0;
    std::int16_t ignoreLights = 0;
    std::int16_t glColor = 0;
    std::int16_t minLoop = 0;
    std::int16_t build = kBuildStatic;
    std::int16_t writeAmbient = 0;
    std::int16_t writeDiffuse = 0;
    std::int16_t writeSpecular = 0;
    std::int16_t writeEmissive = 0;
    std::int16_t writeTransparency = 0;
    std::int16_t writeShininess = 0;
    std::string filePrefix;  // at most 9 characters
    std::string funcPrefix;  // at most 11 characters
};

// Everything a group saves when it opens and gives back when it closes.
// Lists share storage until written (CowList), so a copy is cheap.
struct ObjectState {
    std::int32_t objectType = OBJECT_TOP;
    std::string functionName;
    OutputFile* codeOut = nullptr;
    OutputFile* headerOut = nullptr;
    std::int64_t caseMark = 0;
    std::int16_t depth = 1;
    std::int16_t whichChild = 0;
    std::int16_t caseNumber = 0;
    BodyFields bodyFields = BodyFields::NONE;
    std::int16_t vertexOrdering = 1;
    std::int16_t normalBinding = BINDING_DEFAULT;
    std::int16_t materialBinding = BINDING_DEFAULT;
    std::int16_t blendEnabled = 0;
    std::int16_t textureEnabled = 0;
    std::int16_t lightBase = 0;
    std::string textureCall;
    float currentColor[4] = {0, 0, 0, 0};
    float currentDiffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    float currentEmissive[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float currentAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    float currentSpecular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float currentTransparency = 0.0f;
    float currentShininess = 0.2f;

    // Material list counts: floats held (four per colour entry).
    std::int32_t ambientCount = 0;
    std::int32_t diffuseCount = 0;
    std::int32_t specularCount = 0;
    std::int32_t emissiveCount = 0;
    std::int32_t shininessCount = 0;
    std::int32_t transparencyCount = 0;
    // Coordinate list counts: floats held (3 per point/normal, 2 per pair).
    std::int32_t coordinatesCount = 0;
    std::int32_t normalsCount = 0;
    std::int32_t textureCoordinatesCount = 0;
    // Index list counts: entries of the last face or line set that read them.
    std::int32_t coordIndexCount = 0;
    std::int32_t normalIndexCount = 0;
    std::int32_t textureCoordIndexCount = 0;
    std::int32_t materialIndexCount = 0;

    FloatList coordinates;
    FloatList normals;
    FloatList textureCoordinates;
    FloatList ambientList;
    FloatList diffuseList;
    FloatList specularList;
    FloatList emissiveList;
    FloatList shininessList;
    FloatList transparencyList;
    IndexList coordIndex;
    IndexList normalIndex;
    IndexList textureCoordIndex;
    IndexList materialIndex;
};

struct ObjectStackEntry {
    ObjectState saved;
    ObjectStackEntry* below = nullptr;
};

// A texture written by this conversion: its (possibly suffixed) name and the
// text of its file, so that a second texture of the same name never
// overwrites a different first one.
struct TextureRecord {
    std::string name;
    std::string fileText;  // held compactly: TextureKey (appearance/texture_file.h)
};

// A DEF met so far: the identifier-safe name and the function it got.
struct DefRecord {
    std::string name;
    std::string functionName;
};

struct ConversionState {
    char messageBuffer[256] = {0};
    // Console streams of this run (stdout and stderr for the command).
    std::FILE* consoleOut = nullptr;
    std::FILE* warningOut = nullptr;
    // The message in messageBuffer is not yet shown as a warning.
    bool messagePending = false;
    // The message in messageBuffer reports the end of the input.
    bool messageIsEnd = false;
    std::string sourcePath;
    std::string headerFileName;
    std::int32_t lineNumber = 1;
    // A token read ahead that the converting pass takes as its next keyword
    // (empty: none).
    std::string heldKeyword;
    std::int32_t lightCount = 0;
    InputSource* inputStream = nullptr;
    std::vector<float> numberScratch;  // grows when a reader needs more
    std::int32_t numberScratchSize = 0;
    std::int32_t shininessCursor = 0;
    std::int32_t transparencyCursor = 0;
    std::int32_t ambientCursor = 0;
    std::int32_t specularCursor = 0;
    std::int32_t diffuseCursor = 0;
    std::int32_t emissiveCursor = 0;
    ObjectStackEntry* objectStackTop = nullptr;
    ConverterSettings settings;
    ObjectState object;
    // Saved and restored where the generated code pushes and pops its
    // matrix, which is not where every group saves ObjectState.
    TrackedMatrix trackedMatrix;

    // Owned resources of this run. Streams in ObjectState point into these.
    std::unique_ptr<InputSource> inputOwner;
    std::vector<std::unique_ptr<OutputFile>> outputFiles;
    std::vector<DefRecord> defsMet;
    std::set<std::string> defNamesTaken;  // DEF function names chosen, letter case folded
    std::vector<std::string> undeclaredUses;  // USE names no DEF defined, declared once
    std::vector<TextureRecord> texturesWritten;
};

// The conversion of this run.
extern ConversionState conv;

// Precision of every "%.*f" value: PRECISION as an unsigned 16-bit count.
inline std::uint16_t Precision() { return static_cast<std::uint16_t>(conv.settings.precision); }

// Stores `value` at entry `index` of numberScratch, growing the storage
// (and numberScratchSize) when the entry is beyond its end.
inline void StoreScratch(std::int32_t index, float value) {
    std::size_t i = static_cast<std::size_t>(index);
    if (i >= conv.numberScratch.size()) {
        conv.numberScratch.resize(std::max<std::size_t>(i + 1, conv.numberScratch.size() * 2));
        conv.numberScratchSize = static_cast<std::int32_t>(conv.numberScratch.size());
    }
    conv.numberScratch[i] = value;
}

// Stores the `n` values from entry `index` on, the storage growing as the
// single stores would grow it.
inline void StoreScratchRange(std::int32_t index, const float* values, std::size_t n) {
    if (n == 0) return;
    const std::size_t first = static_cast<std::size_t>(index);
    std::size_t size = conv.numberScratch.size();
    if (first + n > size) {
        while (size < first + n) size = std::max(size + 1, size * 2);
        conv.numberScratch.resize(size);
        conv.numberScratchSize = static_cast<std::int32_t>(conv.numberScratch.size());
    }
    std::copy(values, values + n, conv.numberScratch.begin() + static_cast<std::ptrdiff_t>(first));
}

// Gives `conv` its program-start values (all empty), closing what is open.
void ClearConversionState();

// Fills empty prefixes, derives the base name and gives the fields their
// starting values. Always returns 0.
int ResetConversionState();

// The base name of `path`: last path component up to its first '.', first
// letter capitalised, non-identifier characters made '_', at most 31 kept.
std::string DeriveBaseName(const std::string& path);

// `name` with its first letter capitalised and every character that is not an
// ASCII letter, digit or '_' replaced by '_'.
std::string MakeIdentifier(const std::string& name);

// A new output file owned by the conversion (closed at the end of the run).
OutputFile* NewOutputFile();
