/*
 * Runs a conversion inside the test process and gathers what it leaves behind. RunConversion makes
 * a scratch directory, writes the inputs there, hands over to RunConversionIn and removes the
 * directory afterwards. RunConversionIn also serves a directory the test has prepared itself,
 * which then stays. The console streams are temporary files, read back once the conversion has
 * returned, and DrawingBody cuts the text under test out of one collected file.
 */
#include "support/conversion_run.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "driver/driver.h"

namespace fs = std::filesystem;

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {
void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ReadStream(std::FILE* file) {
    std::string text;
    // A stream just written must be repositioned before it may be read, and the text starts at the
    // beginning.
    std::rewind(file);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    return text;
}
}  // namespace

fs::path NewScratchDirectory() {
    // Each run has a directory of its own, so runs on several threads at
    // once never meet.
    static std::atomic<int> serial{0};
    // The process id keeps test processes apart, the serial number the calls within one.
    const fs::path dir = fs::temp_directory_path() /
                         ("kestrel-unit-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    // Process ids come round again, so a directory left by an earlier process is cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

ConversionRun RunConversionIn(const fs::path& dir, const std::string& sourceName, unsigned threads) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    kestrel::Request request;
    request.source = (dir / sourceName).string();
    request.directory = dir.string();
    request.console = out;
    request.warnings = err;
    ConversionRun run;
    run.exitCode = ConvertOnThreads(request, threads);
    run.out = ReadStream(out);
    run.err = ReadStream(err);

    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Only files: a link to a device (a test's full disk) reads forever.
        if (name == sourceName || name == "KESTREL.Cfg" || !entry.is_regular_file()) continue;
        run.files[name] = ReadWholeFile(entry.path());
    }
    return run;
}

ConversionRun RunConversion(const std::string& source, const char* config, const std::string& sourceName,
                            unsigned threads) {
    const fs::path dir = NewScratchDirectory();
    WriteAll(dir / sourceName, source);
    // An empty string still creates an empty KESTREL.Cfg; only the null pointer leaves the file
    // out.
    if (config) WriteAll(dir / "KESTREL.Cfg", config);
    ConversionRun run = RunConversionIn(dir, sourceName, threads);
    fs::remove_all(dir);
    return run;
}

std::string DrawingBody(const ConversionRun& run, const std::string& mainFile) {
    auto it = run.files.find(mainFile);
    if (it == run.files.end()) return "<no " + mainFile + ">";
    const std::string& text = it->second;
    const std::string opening = "\t/* Setup some required defaults for rendering. */\n\n";
    const std::string closing = "\tglDisable( GL_TEXTURE_2D );\n\tglFrontFace( GL_CCW );\n}\n";
    std::size_t start = text.find(opening);
    if (start == std::string::npos) return text;
    start += opening.size();
    std::size_t end = text.rfind(closing);
    // Without closing lines after the opening, the rest of the file is returned, so a failed
    // comparison shows what was written.
    if (end == std::string::npos || end < start) return text.substr(start);
    return text.substr(start, end - start);
}
