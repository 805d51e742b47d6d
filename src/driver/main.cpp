/*
 * Turns the command line into one kestrel::Request and returns the conversion's result as the exit
 * code; a wrong command line prints the usage and gives 1.
 */
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "driver/command_help.h"
#include "driver/driver.h"
#include "kestrel/kestrel.h"

int main(int argc, char** argv) {
    if (const auto code = RunInformationOption(argc, argv, stdout, KESTREL_VERSION)) return *code;
    kestrel::Request request;
    int scenes = 0;
    bool wrong = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0 || std::strcmp(argv[i], "--config") == 0) {
            if (i + 1 == argc) {
                wrong = true;
                break;
            }
            // The second character tells the two options apart: 'o' in -o, '-' in --config.
            std::string& value = argv[i][1] == 'o' ? request.directory : request.config;
            value = argv[++i];
        } else {
            // Any other argument counts as a scene, an unknown option too, so `-x a.iv` makes two
            // and prints the usage.
            request.source = argv[i];
            ++scenes;
        }
    }
    if (wrong || scenes != 1) {
        PrintUsage(stdout);
        return 1;
    }
    // Without --config the working directory's KESTREL.Cfg, wherever the
    // files go.
    if (request.config.empty()) request.config = "KESTREL.Cfg";
    if (!request.directory.empty()) {
        std::error_code error;
        std::filesystem::create_directories(request.directory, error);
    }
    return kestrel::Convert(request);
}
