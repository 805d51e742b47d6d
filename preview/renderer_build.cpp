/*
 * Puts together one compiler command that compiles and links the whole renderer, and runs it as a
 * child process. The arguments go in a fixed order: the compiler with its own options, flags and
 * output name, include directories, C files, then the configured flags and the maths library.
 * Success is judged by the exit code alone.
 */
#include "renderer_build.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "preview_config.h"

namespace fs = std::filesystem;

namespace {
// Splits `text` at every `separator`, leaving out empty pieces.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    // The last piece sets end to text.size(), so at becomes one more than that and the loop ends.
    // "gcc -m32" split at spaces gives "gcc" and "-m32".
    while (at <= text.size()) {
        std::size_t end = text.find(separator, at);
        if (end == std::string_view::npos) end = text.size();
        if (end > at) pieces.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return pieces;
}

std::vector<std::string> CompilerCommand() {
    const char* chosen = std::getenv("CC");
    std::vector<std::string> command = Split(chosen && *chosen ? chosen : "cc", ' ');
    // A CC of nothing but spaces splits into no pieces.
    if (command.empty()) command.push_back("cc");
    return command;
}
}  // namespace

std::vector<fs::path> CFilesIn(const fs::path& directory) {
    std::vector<fs::path> files;
    std::error_code failure;
    // With the error code, a directory that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(directory, failure)) {
        if (entry.is_regular_file() && entry.path().extension() == ".c") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

RendererBuild BuildRenderer(const fs::path& scratch, const fs::path& buildDir, const ConvertedScene& scene,
                            const fs::path& glue) {
    RendererBuild build;
    build.program = buildDir / "kestrel-render";
    std::vector<std::string> args = CompilerCommand();
    // Taken before the flags are added, so messages name just the command.
    for (const std::string& arg : args) build.compiler += (build.compiler.empty() ? "" : " ") + arg;
    // The generated code is compiled as it is; its warnings are not ours to show.
    for (const char* flag : {"-std=gnu99", "-O0", "-w", "-o"}) args.emplace_back(flag);
    args.push_back(build.program.string());
    for (const fs::path& include : {scratch, fs::path(kSupportDirectory), fs::path(kHarnessDirectory)}) {
        args.push_back("-I" + include.string());
    }
    std::vector<fs::path> files;
    for (const std::string& name : scene.sources) files.push_back(scratch / name);
    files.push_back(glue);
    for (const fs::path& directory : {fs::path(kSupportDirectory), fs::path(kHarnessDirectory)}) {
        for (const fs::path& file : CFilesIn(directory)) files.push_back(file);
    }
    for (const fs::path& file : files) args.push_back(file.string());
    for (std::string& flag : Split(kRendererFlags, ';')) args.push_back(std::move(flag));
    // The library follows the files that use it because many linkers resolve symbols from left to
    // right.
    args.emplace_back("-lm");
    build.files = files.size();
    const ChildResult result = RunChild(args, scratch.string(), (buildDir / "compile.log").string());
    build.output = result.output;
    build.built = result.exitCode == 0;
    return build;
}
