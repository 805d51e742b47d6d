/*
 * Keeps the run's shared conversion record, `conv`, and the steps that bring it to its starting
 * values. Clearing empties all of it but the two console streams; the reset expects settings and a
 * source path already filled in, supplies missing prefixes and names the object state's function
 * after the source file.
 */
#include "driver/conversion_state.h"

#include "emit/output_file.h"
#include "reader/input_source.h"
#include "scene/object_stack.h"

ConversionState conv;

void ClearConversionState() {
    // The stack entries are linked by plain pointers, so they are released while objectStackTop
    // still leads to them; the assignment below would lose them.
    ReleaseObjectStack();
    std::FILE* out = conv.consoleOut;
    std::FILE* err = conv.warningOut;
    conv = ConversionState();
    conv.consoleOut = out;
    conv.warningOut = err;
}

namespace {
bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
}  // namespace

std::string MakeIdentifier(const std::string& name) {
    std::string result = name;
    if (!result.empty() && result[0] >= 'a' && result[0] <= 'z') result[0] = static_cast<char>(result[0] - 'a' + 'A');
    for (char& c : result) {
        if (!IsIdentifierChar(c)) c = '_';
    }
    return result;
}

// `scenes/my-box.v2.iv` gives `My_box`: the part after the last slash, cut at its first dot. A
// file name that begins with a dot gives an empty result.
std::string DeriveBaseName(const std::string& path) {
    std::size_t start = path.find_last_of("/\\");
    start = (start == std::string::npos) ? 0 : start + 1;
    std::size_t end = path.find('.', start);
    if (end == std::string::npos) end = path.size();
    std::string name = MakeIdentifier(path.substr(start, end - start));
    if (name.size() > 31) name.resize(31);
    return name;
}

OutputFile* NewOutputFile() {
    // The pointer handed out stays good as the list grows, since the vector moves only the owning
    // pointers.
    conv.outputFiles.push_back(std::make_unique<OutputFile>());
    return conv.outputFiles.back().get();
}

int ResetConversionState() {
    if (conv.settings.filePrefix.empty()) conv.settings.filePrefix = "glObj";
    if (conv.settings.funcPrefix.empty()) conv.settings.funcPrefix = "glDraw";
    const std::string baseName = DeriveBaseName(conv.sourcePath);

    conv.lineNumber = 1;
    conv.lightCount = 0;
    conv.numberScratchSize = 1;
    conv.objectStackTop = nullptr;

    // Fields the reset does not name keep their values.
    ObjectState& o = conv.object;
    ObjectState fresh;
    fresh.textureEnabled = o.textureEnabled;
    fresh.textureCall = o.textureCall;
    for (int i = 0; i < 4; ++i) fresh.currentColor[i] = o.currentColor[i];
    fresh.caseMark = o.caseMark;
    fresh.codeOut = o.codeOut;
    fresh.headerOut = o.headerOut;
    fresh.coordinatesCount = o.coordinatesCount;
    fresh.normalsCount = o.normalsCount;
    fresh.textureCoordinatesCount = o.textureCoordinatesCount;
    fresh.functionName = baseName;
    o = fresh;
    return 0;
}
