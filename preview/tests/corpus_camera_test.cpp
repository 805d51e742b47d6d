// The Open CASCADE files of the shared corpus place their cameras under a
// MatrixTransform; previewed through their own camera they must show the
// model: a silhouette that is there and lies inside the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "preview_fixture.h"
#include "text_files.h"

namespace fs = std::filesystem;

namespace {
// The occt_*.wrl files of both corpus directories, sorted.
std::vector<fs::path> OpenCascadeFiles() {
    std::vector<fs::path> files;
    for (const char* name : {"corpus", "corpus2"}) {
        const fs::path dir = fs::path(KESTREL_SHARED_DIR) / name;
        std::error_code error;
        if (!fs::is_directory(dir, error)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string file = entry.path().filename().string();
            if (file.starts_with("occt_") && file.ends_with(".wrl")) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

TEST(PreviewCorpus, OpenCascadeFilesShowTheModelThroughTheirOwnCamera) {
    const std::vector<fs::path> files = OpenCascadeFiles();
    if (files.empty()) GTEST_SKIP() << "no occt_*.wrl in " << KESTREL_SHARED_DIR << "/corpus or corpus2";
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        PreviewScene scene;
        scene.source = ReadTextFile(file);
        scene.sourceName = file.filename().string();
        // A window's 3:2: in a square picture the perspective camera of the
        // shipped face (102 degrees high) crops the near end of the model,
        // as it does in any renderer that keeps its height angle.
        scene.width = 768;
        scene.height = 512;
        const PreviewRun run = RunPreviewOn(scene);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        ASSERT_TRUE(run.hasPicture);
        EXPECT_NE(run.out.find("the camera of Camera."), std::string::npos) << run.out;
        // The shipped face is seen from behind, with a black ambient colour:
        // lit on its front only, it stays black and only its wires show (so
        // does the peer renderer draw it). The model's extent, not its lit
        // area, tells that the camera shows it.
        const Region model = FindRegion(run.picture, IsLit);
        EXPECT_GT(model.count, 300) << "the picture is (nearly) blank";
        EXPECT_GT(model.width(), run.picture.width / 8) << "the model is a speck";
        EXPECT_GT(model.height(), run.picture.height / 8) << "the model is a speck";
        EXPECT_GT(model.left, 0);
        EXPECT_GT(model.top, 0);
        EXPECT_LT(model.right, run.picture.width - 1);
        EXPECT_LT(model.bottom, run.picture.height - 1);
    }
}
