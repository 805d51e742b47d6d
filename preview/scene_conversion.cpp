#include "scene_conversion.h"

#include <algorithm>
#include <cstdio>

#include "driver/driver.h"
#include "text_files.h"

namespace fs = std::filesystem;

namespace {

// Runs the converter on `sourceName` with `scratch` as working directory.
void RunConverterIn(const fs::path& scratch, const std::string& sourceName, ConvertedScene& scene) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (!out || !err) {
        scene.console = "cannot create a temporary file for the converter's console\n";
        return;
    }
    const fs::path previous = fs::current_path();
    fs::current_path(scratch);
    const char* argv[] = {"kestrel", sourceName.c_str()};
    scene.exitCode = RunKestrel(2, argv, out, err);
    fs::current_path(previous);
    scene.console = ReadStream(out);
    scene.warnings = ReadStream(err);
}

// Fills sources, header, drawFunction, hasLights and culls from the files left.
void CollectOutput(const fs::path& scratch, const std::string& sourceName, ConvertedScene& scene) {
    for (const auto& entry : fs::directory_iterator(scratch)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == sourceName) continue;
        const std::string extension = entry.path().extension().string();
        if (extension == ".c") scene.sources.push_back(name);
        if (extension == ".h") scene.header = name;
    }
    std::sort(scene.sources.begin(), scene.sources.end());
    if (!scene.header.empty()) scene.drawFunction = FirstPrototype(ReadTextFile(scratch / scene.header));
    for (const std::string& name : scene.sources) {
        const std::string code = ReadTextFile(scratch / name);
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
    std::error_code failure;
    fs::copy_file(source, scratch / sourceName, fs::copy_options::overwrite_existing, failure);
    if (failure) {
        scene.console = "cannot read " + source.string() + ": " + failure.message() + "\n";
        return scene;
    }
    if (!config.empty()) {
        fs::copy_file(config, scratch / "KESTREL.Cfg", fs::copy_options::overwrite_existing, failure);
        if (failure) {
            scene.console = "cannot read " + config.string() + ": " + failure.message() + "\n";
            return scene;
        }
    }
    RunConverterIn(scratch, sourceName, scene);
    if (scene.exitCode == 0) CollectOutput(scratch, sourceName, scene);
    return scene;
}
