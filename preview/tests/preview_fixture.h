// Runs kestrel-preview's whole pipeline on a scene of the test's own, in a
// fresh directory, and reads the picture back.
#pragma once

#include <map>
#include <string>

#include "picture.h"

struct PreviewRun {
    int exitCode = -1;
    std::string out, err;
    bool hasPicture = false;
    Picture picture;
};

struct PreviewScene {
    std::string source;                         // empty: no source file at all
    const char* config = "";                    // KESTREL.Cfg in the directory; nullptr: none
    std::string sourceName = "scene.wrl";
    std::map<std::string, std::string> files;  // more files beside the source (textures)
    int width = 512, height = 512;
};

// Writes the scene's files, runs the preview there, returns what came out.
PreviewRun RunPreviewOn(const PreviewScene& scene);

// RunPreviewOn, with a test failure unless the run succeeded and wrote a picture.
PreviewRun RenderExpectingPicture(const PreviewScene& scene);
