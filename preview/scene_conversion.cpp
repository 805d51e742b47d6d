/*
 * Runs the converter on one source and then learns what it produced by looking through the scratch
 * directory and searching the generated text. ConvertInScratch checks its inputs first, runs the
 * conversion, and collects output only after exit code 0. A scene returned before the converter
 * has run keeps its initial exit code of -1, with the reason in console, so callers need to test
 * just exitCode.
 */
#include "scene_conversion.h"

#include <algorithm>
#include <cstdio>

#include "kestrel/kestrel.h"
#include "text_files.h"

namespace fs = std::filesystem;

namespace {

// Converts `source` with `config` (empty: none) into `scratch`.
void RunConverterIn(const fs::path& scratch, const fs::path& source, const fs::path& config, ConvertedScene& scene) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (!out || !err) {
        scene.console = "cannot create a temporary file for the converter's console\n";
        return;
    }
    kestrel::Request request;
    request.source = source.string();
    request.directory = scratch.string();
    request.console = out;
    request.warnings = err;
    request.config = config.string();
    scene.exitCode = kestrel::Convert(request);
    scene.console = ReadStream(out);
    scene.warnings = ReadStream(err);
}

// Fills sources, header, drawFunction, hasLights and culls from the files left.
void CollectOutput(const fs::path& scratch, const std::string& sourceName, ConvertedScene& scene) {
    for (const auto& entry : fs::directory_iterator(scratch)) {
        const std::string name = entry.path().filename().string();
        // A file with the source's own name is not taken as output, and directories, such as the
        // preview's build directory, are passed over.
        if (!entry.is_regular_file() || name == sourceName) continue;
        const std::string extension = entry.path().extension().string();
        if (extension == ".c") scene.sources.push_back(name);
        if (extension == ".h") scene.header = name;
    }
    // Directory order is unspecified; sorting makes the compile order repeatable.
    std::sort(scene.sources.begin(), scene.sources.end());
    if (!scene.header.empty()) scene.drawFunction = FirstPrototype(ReadTextFile(scratch / scene.header));
    for (const std::string& name : scene.sources) {
        const std::string code = ReadTextFile(scratch / name);
        // Both searches match the generated text to the space: without a match the flag stays
        // false, and for lights the harness then adds its headlight.
        if (code.find("glEnable( (FIRST_LIGHT+") != std::string::npos) scene.hasLights = true;
        if (code.find("glEnable( GL_CULL_FACE );") != std::string::npos) scene.culls = true;
    }
}
}  // namespace

std::string FirstPrototype(const std::string& headerText) {
    const std::string opening = "\tvoid\t", closing = "( void );";
    std::size_t at = 0;
    while (at < headerText.size()) {
        std::size_t end = headerText.find('\n', at);
        if (end == std::string::npos) end = headerText.size();
        const std::string line = headerText.substr(at, end - at);
        // The strict comparison demands a name of at least one character. A tab, "void", a tab and
        // "DrawIt( void );" make 21 characters, and taking off 6 in front and 9 behind leaves
        // "DrawIt".
        if (line.size() > opening.size() + closing.size() && line.starts_with(opening) &&
            line.ends_with(closing)) {
            return line.substr(opening.size(), line.size() - opening.size() - closing.size());
        }
        at = end + 1;
    }
    return "";
}

ConvertedScene ConvertInScratch(const fs::path& source, const fs::path& config, const fs::path& scratch) {
    ConvertedScene scene;
    const std::string sourceName = source.filename().string();
    for (const fs::path& input : {source, config}) {
        std::error_code failure;
        // An empty config means none and is let through.
        if (!input.empty() && !fs::is_regular_file(input, failure)) {
            scene.console = "cannot read " + input.string() + ": " +
                            (failure ? failure.message() : std::string("not a file")) + "\n";
            return scene;
        }
    }
    RunConverterIn(scratch, source, config, scene);
    if (scene.exitCode == 0) CollectOutput(scratch, sourceName, scene);
    return scene;
}
