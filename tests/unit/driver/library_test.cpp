// The library call: conversions on many threads at once, each into its own
// directory, write what the command writes for each scene alone, and the
// process's working directory never moves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "golden/runner/file_tree.h"
#include "golden/runner/process.h"
#include "kestrel/kestrel.h"

namespace fs = std::filesystem;

namespace {
// A mesh of `faces` triangles whose materials step per face, big enough
// that each conversion writes it in parts on threads of its own.
std::string SteppingMesh(int faces, int seed) {
    std::string text = "#VRML V1.0 ascii\nSeparator {\nMaterial { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] }\n"
                       "MaterialBinding { value PER_FACE }\nCoordinate3 { point [\n";
    for (int p = 0; p < faces + 2; ++p)
        text += std::to_string(p % 97 + seed) + " " + std::to_string(p % 13) + " " + std::to_string(p % 7) + ",\n";
    text += "] }\nIndexedFaceSet { coordIndex [\n";
    for (int f = 0; f < faces; ++f) text += std::to_string(f) + " " + std::to_string(f + 1) + " " + std::to_string(f + 2) + " -1,\n";
    return text + "] }\n}\n";
}

struct Scene {
    std::string name;
    std::string source;  // the scene file's text
    std::string config;  // KESTREL.Cfg's text, empty for none
};

// Eight different scenes: groups, DEFs and USEs, an inline texture, lights,
// cameras, transforms, and two big meshes.
std::vector<Scene> EightScenes() {
    return {
        {"groups", "#VRML V1.0 ascii\nSeparator { Group { Cube { } Switch { whichChild 0 Sphere { } } } }\n", ""},
        {"defs", "#VRML V1.0 ascii\nDEF Box Separator { Cube { width 3 } }\nUSE Box\nDEF Box Cone { }\nUSE Box\n",
         "PRECISION 3\n"},
        {"texture", "#VRML V1.0 ascii\nSeparator { Texture2 { image 2 1 3 0xff0000 0x00ff00 } Cube { } }\n", ""},
        {"lights", "#VRML V1.0 ascii\nSeparator { PointLight { location 1 2 3 } SpotLight { } Sphere { } }\n",
         "LIGHTS_OFF 1\n"},
        {"camera", "#VRML V1.0 ascii\nPerspectiveCamera { position 0 0 5 }\nCylinder { }\n", "PRECISION 2\n"},
        {"transforms",
         "#VRML V1.0 ascii\nTransform { translation 1 2 3 rotation 0 1 0 0.5 scaleFactor 2 2 2 }\n"
         "MatrixTransform { matrix 1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1 }\nCube { }\n",
         "GL_COLOR 1\n"},
        {"mesh", SteppingMesh(20000, 0), ""},
        {"mesh_precision_6", SteppingMesh(15000, 5), "PRECISION 6\n"},
    };
}

// Writes the scene file (and its configuration) into `dir`.
void Prepare(const fs::path& dir, const Scene& scene) {
    WriteFile(dir / (scene.name + ".wrl"), scene.source);
    if (!scene.config.empty()) WriteFile(dir / "KESTREL.Cfg", scene.config);
}
}  // namespace

TEST(LibraryConvert, EightScenesOnEightThreadsEachAsTheCommandWritesIt) {
    const std::vector<Scene> scenes = EightScenes();
    const fs::path root = MakeScratchDirectory("kestrel-library");
    const fs::path before = fs::current_path();

    // What the command writes for each scene alone, in its own directory.
    std::vector<FileTree> expected;
    for (const Scene& scene : scenes) {
        const fs::path dir = root / "command" / scene.name;
        fs::create_directories(dir);
        Prepare(dir, scene);
        const ProcessResult result =
            RunProcess({KESTREL_BINARY, scene.name + ".wrl"}, dir, root / "captures" / scene.name);
        ASSERT_EQ(result.exitCode, 0) << scene.name << ": " << result.out;
        expected.push_back(ReadTree(dir));
    }

    // The eight at once, each on its own thread into its own directory.
    std::vector<int> codes(scenes.size(), -1);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const fs::path dir = root / "library" / scenes[i].name;
        fs::create_directories(dir);
        Prepare(dir, scenes[i]);
        threads.emplace_back([&codes, i, dir, &scenes] {
            kestrel::Request request;
            request.source = (dir / (scenes[i].name + ".wrl")).string();
            request.directory = dir.string();
            request.console = nullptr;
            request.warnings = nullptr;
            codes[i] = kestrel::Convert(request);
        });
    }
    for (std::thread& t : threads) t.join();

    EXPECT_EQ(fs::current_path(), before);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(scenes[i].name);
        EXPECT_EQ(codes[i], 0);
        const FileTree actual = ReadTree(root / "library" / scenes[i].name);
        EXPECT_GT(expected[i].size(), 2u);
        ASSERT_EQ(actual.size(), expected[i].size());
        for (const auto& [name, text] : expected[i]) {
            auto it = actual.find(name);
            ASSERT_NE(it, actual.end()) << name;
            EXPECT_EQ(DescribeDifference(text, it->second), "same") << name;
        }
    }
    fs::remove_all(root);
}
