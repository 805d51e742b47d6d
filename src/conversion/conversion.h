// One conversion as a value: everything the stages and node handlers share
// for one run. Every handler takes it; nothing of it outlives the run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/cow_list.h"
#include "base/thread_pool.h"
#include "conversion/tracked_matrix.h"
#include "reader/source_reader.h"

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

// Where and how generated text goes: the function being written, its
// files, the indentation and the Switch case bookkeeping. A DEF's end gives
// back the enclosing target whole, and the face set's material capture
// swaps it whole for one that writes into memory.
struct WritingTarget {
    std::int32_t objectType = OBJECT_TOP;
    std::string functionName;
    OutputFile* codeOut = nullptr;
    OutputFile* headerOut = nullptr;
    std::int64_t caseMark = 0;
    std::int16_t depth = 1;
    std::int16_t whichChild = 0;
    std::int16_t caseNumber = 0;
    BodyFields bodyFields = BodyFields::NONE;
};

// Everything a group saves when it opens and gives back when it closes: the
// writing target and the scene state. Lists share storage until written
// (CowList), so a copy is cheap.
struct ObjectState : WritingTarget {
    WritingTarget& target() { return *this; }
    const WritingTarget& target() const { return *this; }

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
    ListText fileText;  // held compactly: TextureKey (appearance/texture_file.h)
};

// A DEF met so far: the identifier-safe name and the function it got.
struct DefRecord {
    std::string name;
    std::string functionName;
};

// One run: everything its stages and handlers read and write. Nothing of a
// run lives anywhere else, so runs on different threads never meet.
struct Conversion {
    // A conversion whose heavy loops use `threads` threads (0: the
    // machine's processors, at most 8).
    explicit Conversion(unsigned threads = 0);
    ~Conversion();
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    ConverterSettings settings;
    SourceReader source;
    ObjectState object;
    ObjectStackEntry* objectStackTop = nullptr;
    // Console stream of this run (stdout for the command); null drops it.
    std::FILE* consoleOut = nullptr;
    // Directory every file is written to (empty: the process's working
    // directory).
    std::string directory;
    // The configuration file (empty: KESTREL.Cfg in the process's working
    // directory; the library call names the one in `directory`).
    std::string configPath;
    std::string sourcePath;
    std::string headerFileName;
    // A token read ahead that the converting pass takes as its next keyword
    // (empty: none).
    std::string heldKeyword;
    std::int32_t lightCount = 0;
    std::int32_t shininessCursor = 0;
    std::int32_t transparencyCursor = 0;
    std::int32_t ambientCursor = 0;
    std::int32_t specularCursor = 0;
    std::int32_t diffuseCursor = 0;
    std::int32_t emissiveCursor = 0;
    // Groups and DEFs the end of the source closed.
    std::int32_t entriesClosedAtEnd = 0;
    // Saved and restored where the generated code pushes and pops its
    // matrix, which is not where every group saves ObjectState.
    TrackedMatrix trackedMatrix;

    // The first output file a write to failed (empty: none). Declared
    // before the files, which tell it of a failure up to their last close.
    std::string unwrittenFile;
    // Owned resources of this run. Streams in ObjectState point into these.
    std::vector<std::unique_ptr<OutputFile>> outputFiles;
    std::vector<DefRecord> defsMet;
    std::set<std::string> defNamesTaken;  // DEF function names chosen, letter case folded
    std::vector<std::string> undeclaredUses;  // USE names no DEF defined, declared once
    std::vector<TextureRecord> texturesWritten;
    std::set<std::string> filesCreated;  // names of the files this run created, letter case folded
    ThreadPool pool;
};

// Precision of every "%.*f" value: PRECISION as an unsigned 16-bit count.
inline std::uint16_t Precision(const Conversion& conv) { return static_cast<std::uint16_t>(conv.settings.precision); }

// Fills empty prefixes, derives the base name and gives the fields their
// starting values. Always returns 0.
int ResetConversionState(Conversion& conv);

// The base name of `path`: its file stem made an identifier (first letter
// capitalised, other characters made '_'), at most 31 kept.
std::string DeriveBaseName(std::string_view path);

// `name` in the conversion's output directory.
std::string OutputPath(const Conversion& conv, const std::string& name);

// Remembers that the run created the file `name` (in its output directory).
void RecordCreated(Conversion& conv, const std::string& name);

// Whether the run created a file whose name equals `name` but for letter
// case (so that it would be overwritten where letter case is ignored).
bool WasCreated(const Conversion& conv, const std::string& name);

// A new output file owned by the conversion (closed at the end of the run).
OutputFile* NewOutputFile(Conversion& conv);
