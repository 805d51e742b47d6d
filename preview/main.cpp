// kestrel-preview: shows, as a PNG picture, what the code kestrel generates
// for a VRML scene draws.
#include <cstdio>
#include <string>

#include "preview_options.h"
#include "preview_run.h"

int main(int argc, char** argv) {
    PreviewOptions options;
    std::string error;
    if (!ParsePreviewOptions(argc, argv, options, error)) {
        if (!error.empty()) std::fprintf(stderr, "kestrel-preview: %s\n", error.c_str());
        std::fprintf(error.empty() ? stdout : stderr, "%s", PreviewUsage());
        return error.empty() ? 0 : 1;
    }
    return RunPreview(options, stdout, stderr);
}
