/*
 * Compiles generated C files to objects, then links those objects with a recorder and runs the
 * result. The steps share the build directory and the object naming, so CompileGenerated must
 * succeed on the same sources before DrawWithRecorder is called. The function to call comes from
 * the text of the generated header. Failures come back as text that includes the command or exit
 * code.
 */
#include "golden/runner/generated_code.h"

#include <regex>

#include "golden/runner/process.h"

namespace fs = std::filesystem;

namespace {
// The generated header declares scratch arrays that a file need not use, and
// a file texture function declares the locals of both kinds of texture: those
// unused-variable warnings come from the fixed generated text itself.
const std::vector<std::string> kCompileFlags = {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror",
                                                "-Wno-unused-variable"};

// Flattens a relative path so that objects need no subdirectories: "a/b.c" becomes "a_b.c.o".
// Compiling and linking both rely on this mapping.
std::string ObjectName(const std::string& source) {
    std::string name = source;
    for (char& c : name)
        if (c == '/') c = '_';
    return name + ".o";
}

std::string CommandText(const std::vector<std::string>& argv) {
    std::string text;
    for (const std::string& arg : argv) text += (text.empty() ? "" : " ") + arg;
    return text;
}
}  // namespace

std::vector<std::string> GeneratedSources(const FileTree& outputs) {
    std::vector<std::string> sources;
    // The map is ordered by name, which gives the sources a stable order. The size check leaves
    // out a file named just ".c".
    for (const auto& entry : outputs)
        if (entry.first.size() > 2 && entry.first.ends_with(".c")) sources.push_back(entry.first);
    return sources;
}

std::string MainDrawFunction(const FileTree& outputs) {
    const std::string* header = nullptr;
    for (const auto& [name, text] : outputs) {
        if (!name.ends_with(".h")) continue;
        // With a second header the choice would be ambiguous, so the result is empty, just as when
        // there is none.
        if (header) return "";
        header = &text;
    }
    if (!header) return "";
    // The pattern depends on the exact tabs, spaces and line feeds of the generated header. In one
    // declaring glDrawScene before glTextureImage, the search stops at glDrawScene. A change to
    // that layout must be matched here.
    static const std::regex prototype("\n\tvoid\t([A-Za-z_][A-Za-z0-9_]*)\\( void \\);\n");
    std::smatch match;
    if (!std::regex_search(*header, match, prototype)) return "";
    return match[1].str();
}

std::string CompileGenerated(const fs::path& workDir, const std::vector<std::string>& sources,
                             const fs::path& buildDir) {
    std::string complaints;
    for (const std::string& source : sources) {
        std::vector<std::string> argv = {KESTREL_C_COMPILER};
        argv.insert(argv.end(), kCompileFlags.begin(), kCompileFlags.end());
        // The source name is relative to workDir, where the compiler runs, whereas the object path
        // starts from buildDir; a relative buildDir would be resolved against workDir.
        argv.insert(argv.end(), {"-I", KESTREL_GL_SUPPORT_DIR, "-c", source, "-o",
                                 (buildDir / ObjectName(source)).string()});
        const ProcessResult run = RunProcess(argv, workDir, buildDir / "capture");
        // A failure does not stop the loop, so one call reports on every source.
        if (run.exitCode != 0)
            complaints += CommandText(argv) + "\n  exit " + std::to_string(run.exitCode) + "\n" + run.err + run.out;
    }
    return complaints;
}

DrawingRun DrawWithRecorder(const std::vector<std::string>& sources, const std::string& drawFunction,
                            const fs::path& buildDir) {
    DrawingRun drawing;
    if (drawFunction.empty()) {
        drawing.problem = "no drawing function found in the generated header";
        return drawing;
    }
    const fs::path program = buildDir / "draw_scene";
    // The function name reaches the harness as a macro at compile time, so the program is built
    // for this one drawing function.
    std::vector<std::string> argv = {KESTREL_C_COMPILER, "-std=c99", "-Wall", "-Werror",
                                     "-I",              KESTREL_GL_SUPPORT_DIR, "-I", KESTREL_GL_RECORDER_DIR,
                                     "-DKESTREL_DRAW=" + drawFunction};
    for (const std::string& source : sources) argv.push_back((buildDir / ObjectName(source)).string());
    // The library follows the sources that may need it, since linkers can resolve symbols in
    // command-line order.
    argv.insert(argv.end(), {std::string(KESTREL_GL_RECORDER_DIR) + "/gl_recorder.c",
                             std::string(KESTREL_GL_RECORDER_DIR) + "/harness_main.c", "-lm", "-o",
                             program.string()});
    const ProcessResult link = RunProcess(argv, buildDir, buildDir / "capture");
    if (link.exitCode != 0) {
        drawing.problem = "linking with the recorder failed: " + CommandText(argv) + "\n" + link.err + link.out;
        return drawing;
    }
    const ProcessResult run = RunProcess({program.string()}, buildDir, buildDir / "capture");
    // Output is stored before the exit code is checked, so a failed run still carries its report
    // and details alongside the problem.
    drawing.report = run.out;
    drawing.details = run.err;
    if (run.exitCode != 0)
        drawing.problem = "the recorded scene exited with " + std::to_string(run.exitCode) + "\n" + run.err;
    return drawing;
}
