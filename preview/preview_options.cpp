/*
 * Reads the command line from left to right in one pass, writing each value into the options as it
 * is met, so a repeated option keeps its last value and a failed parse can leave some fields
 * changed. Options and file names may be mixed; the first name is the source and the second the
 * picture.
 */
#include "preview_options.h"

#include <charconv>
#include <string_view>

namespace {
constexpr int kLargestSide = 8192;

// Reads a picture side from `text` into `side`; false unless 1..kLargestSide.
bool ReadSide(std::string_view text, int& side) {
    // from_chars stops at the first character it cannot use, so "512px" parses as 512 but fails
    // the end check, and an overflowing number comes back as an error. side changes only on
    // success.
    int value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size()) return false;
    if (value < 1 || value > kLargestSide) return false;
    side = value;
    return true;
}
}  // namespace

const char* PreviewUsage() {
    return "Usage: kestrel-preview [--width N] [--height N] [--config FILE] [--frame] [--keep] SOURCE.wrl OUT.png\n"
           "  Converts SOURCE.wrl as kestrel does in the working directory (with its KESTREL.Cfg,\n"
           "  or FILE), compiles the generated code with the reference support library and\n"
           "  draws it off screen into OUT.png (512 x 512 unless given), through the scene's\n"
           "  camera or, without one or with --frame, a view that frames the whole scene.\n"
           "  --keep leaves the generated files and the renderer in their scratch directory.\n";
}

bool ParsePreviewOptions(int argc, const char* const* argv, PreviewOptions& options, std::string& error) {
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesValue = arg == "--width" || arg == "--height" || arg == "--config";
        // Tested ahead of the branches below, so their ++i cannot step past the last argument.
        if (takesValue && i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        if (arg == "--help" || arg == "-h") {
            // main takes an empty error as a request for help: usage on stdout and exit code 0.
            error.clear();
            return false;
        } else if (arg == "--keep") {
            options.keep = true;
        } else if (arg == "--frame") {
            options.frame = true;
        } else if (arg == "--width" || arg == "--height") {
            int& side = arg == "--width" ? options.width : options.height;
            if (!ReadSide(argv[++i], side)) {
                error = std::string(arg) + " takes a whole number from 1 to 8192";
                return false;
            }
        } else if (arg == "--config") {
            options.config = argv[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short for this branch and counts as a file name.
            error = "unknown option " + std::string(arg);
            return false;
        } else if (positional == 0) {
            options.source = arg;
            ++positional;
        } else if (positional == 1) {
            options.output = arg;
            ++positional;
        } else {
            error = "one source and one picture, please";
            return false;
        }
    }
    if (positional != 2) {
        error = "a source and a picture file are needed";
        return false;
    }
    return true;
}
