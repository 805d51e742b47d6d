/*
 * Holds the usage text and answers the options that only print something. RunInformationOption
 * goes through the arguments from left to right and stops at the first such option, returning exit
 * status 0. When there is none it returns no value and prints nothing, which leaves the arguments
 * to the caller.
 */
#include "driver/command_help.h"

#include <string_view>

namespace {
constexpr const char* kHelpText =
    "Usage: kestrel [-o DIR] [--config FILE] SCENE.wrl\n"
    "       kestrel --help\n"
    "       kestrel --version\n"
    "\n"
    "Converts one VRML V1.0 ascii scene into C source that draws it with\n"
    "OpenGL 1.x calls.\n"
    "\n"
    "Options:\n"
    "  -o DIR          write every output file into DIR (made if missing)\n"
    "                  instead of the working directory\n"
    "  --config FILE   read the configuration from FILE instead of\n"
    "                  ./KESTREL.Cfg\n"
    "  -h, --help      print the help text and exit\n"
    "  --version       print the version and exit\n"
    "\n"
    "Files written into the working directory (into DIR with -o), each created\n"
    "or overwritten (<base> is the scene file's name up to its first '.', first\n"
    "letter upper-cased):\n"
    "  FILE_PREFIX<base>.c     the drawing function FUNC_PREFIX<base>()\n"
    "  FILE_PREFIX<base>.h     its include lines, definitions and prototypes\n"
    "  FILE_PREFIX<name>.c     one per DEF node, its function FUNC_PREFIX<name>()\n"
    "                          (<name>_A ... <name>_Z when the name is taken)\n"
    "  tmap<name>.c            one per Texture2, its function glTexture<name>()\n"
    "  Camera.oth, Camera.per  the settings of the scene's cameras\n"
    "FILE_PREFIX (glObj) and FUNC_PREFIX (glDraw) are set in the configuration.\n"
    "\n"
    "Progress and failures go to standard output, warnings to standard error.\n"
    "Exit status: 0 when the conversion succeeds, 1 otherwise.\n";

// Options that take the next argument as their value.
bool TakesValue(std::string_view argument) { return argument == "-o" || argument == "--config"; }
}  // namespace

// Written with fputs and not as a format, so a percent sign in the text would print as it stands.
void PrintHelp(std::FILE* out) { std::fputs(kHelpText, out); }

std::optional<int> RunInformationOption(int argc, const char* const* argv, std::FILE* out, const char* version) {
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            PrintHelp(out);
            return 0;
        }
        if (argument == "--version") {
            std::fprintf(out, "kestrel %s\n", version);
            return 0;
        }
        // Steps over the option's value so that it is not taken for an option: in -o --help
        // scene.wrl, --help is the directory. A trailing -o just ends the loop.
        if (TakesValue(argument)) ++i;
    }
    // An empty result differs from status 0, so the caller can tell going on from being finished.
    return std::nullopt;
}
