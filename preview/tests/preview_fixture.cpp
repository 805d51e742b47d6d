/*
 * Runs the preview inside the test process, in a temporary directory that is filled beforehand and
 * deleted afterwards. The working directory belongs to the whole process, so two runs must not
 * overlap in threads. RenderExpectingPicture adds its checks with EXPECT, so the caller still gets
 * the run back after a failure.
 */
#include "preview_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "preview_run.h"
#include "text_files.h"

namespace fs = std::filesystem;

PreviewRun RunPreviewOn(const PreviewScene& scene) {
    static int serial = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("kestrel-preview-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    // An earlier process with the same id may have left files here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (!scene.source.empty()) WriteTextFile(dir / scene.sourceName, scene.source);
    // An empty string still writes an empty file; a null pointer writes none.
    if (scene.config) WriteTextFile(dir / "KESTREL.Cfg", scene.config);
    for (const auto& [name, bytes] : scene.files) WriteTextFile(dir / name, bytes);

    PreviewOptions options;
    options.source = scene.sourceName;
    options.output = "picture.png";
    options.width = scene.width;
    options.height = scene.height;
    const fs::path previous = fs::current_path();
    // The source and output names are relative, so they resolve inside `dir`.
    fs::current_path(dir);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    PreviewRun run;
    run.exitCode = RunPreview(options, out, err);
    fs::current_path(previous);
    run.out = ReadStream(out);
    run.err = ReadStream(err);
    // The picture must be read before the directory goes.
    run.hasPicture = ReadPng((dir / "picture.png").string(), run.picture);
    fs::remove_all(dir);
    return run;
}

PreviewRun RenderExpectingPicture(const PreviewScene& scene) {
    PreviewRun run = RunPreviewOn(scene);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(run.hasPicture) << run.out << run.err;
    return run;
}
