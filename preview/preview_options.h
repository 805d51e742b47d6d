// The command line of kestrel-preview.
#pragma once

#include <string>

struct PreviewOptions {
    std::string source;   // the VRML file to convert
    std::string output;   // the PNG file to write
    int width = 512;
    int height = 512;
    std::string config;   // a KESTREL.Cfg to convert with; empty: the working directory's
    bool keep = false;    // leave the scratch directory in place
    bool frame = false;   // frame the scene even when it has a camera
};

// Fills `options` from argv; on a malformed command line returns false with
// `error` telling what is wrong (empty when help was asked for).
bool ParsePreviewOptions(int argc, const char* const* argv, PreviewOptions& options, std::string& error);

// The usage text, ending in a new line.
const char* PreviewUsage();
