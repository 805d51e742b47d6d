// Big face sets are written in parts on several threads: the files must be
// byte for byte what one thread writes, whatever crosses a part's edge.
#include <gtest/gtest.h>

#include <string>

#include "base/thread_pool.h"
#include "unit/geometry/geometry_fixture.h"

namespace {
// A seeded mesh of `faces` faces over `points` points: triangles in runs,
// quads and polygons between them (so brackets open and close across the
// parts), optional normals and texture coordinates, and `tail` after the
// last index.
std::string Mesh(int faces, int points, const std::string& extra, const std::string& tail) {
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xffffu;
    };
    std::string text = "Separator {\n" + extra + "Coordinate3 { point [\n";
    for (int i = 0; i < points; ++i) {
        text += std::to_string(static_cast<int>(next() % 2000) - 1000) + "." + std::to_string(next() % 1000) + " ";
        text += std::to_string(static_cast<int>(next() % 200) - 100) + " " + std::to_string(next() % 7) + "e-1,\n";
    }
    text += "] }\nIndexedFaceSet { coordIndex [\n";
    for (int f = 0; f < faces; ++f) {
        const unsigned r = next() % 100;
        const int corners = r < 80 ? 3 : r < 95 ? 4 : 5 + static_cast<int>(next() % 3);
        for (int c = 0; c < corners; ++c) text += std::to_string(next() % static_cast<unsigned>(points + 3)) + " ";
        text += f + 1 < faces ? "-1,\n" : "";
    }
    text += tail + "] }\n}\n";
    return GeometryScene(text);
}

// The end of a coordIndex list followed by a materialIndex list of `count`
// entries (some beyond the materials; corners past its end take their point
// index).
std::string MaterialIndex(int count) {
    std::string text = " ] materialIndex [ ";
    for (int k = 0; k < count; ++k) text += std::to_string(k * 7 % 4) + " ";
    return text;
}

ConversionRun RunWithThreads(unsigned threads, const std::string& source, const char* config) {
    return RunConversion(source, config, "scene.wrl", threads);
}
}  // namespace

TEST(FaceParts, SeveralThreadsWriteWhatOneThreadWrites) {
    struct Case {
        const char* name;
        std::string source;
        const char* config;
    } cases[] = {
        {"plain", Mesh(30000, 9000, "", ""), ""},
        {"fewer points than uses", Mesh(20000, 70000, "", ""), "PRECISION 2\n"},
        {"indexed normals",
         Mesh(12000, 4000, "NormalBinding { value PER_VERTEX_INDEXED }\nNormal { vector [ 0 0 1, 0 1 0, 1 0 0 ] }\n",
              ""),
         "PRECISION 6\n"},
        {"face normals and texture",
         Mesh(12000, 4000,
              "NormalBinding { value PER_FACE }\nNormal { vector [ 0 0 1, 0.5 0.5 0 ] }\n"
              "Texture2 { image 1 1 1 0xff }\nTextureCoordinate2 { point [ 0 0, 1 0, 1 1 ] }\n",
              ""),
         "PRECISION 0\n"},
        {"ends on a broken face", Mesh(15000, 5000, "", " -1 -1 4 5 6"), ""},
        {"long texts", Mesh(10000, 3000, "Scale { scaleFactor 1 1 1 }\n", ""), "PRECISION 12\n"},
        // The material steps run in order on one thread; the parts write
        // what each step wrote (only what changed; blending is decided once,
        // before the set).
        {"material per face",
         Mesh(12000, 4000,
              "Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] transparency [ 0, 0.5 ] shininess [ 0.1 0.2 0.3 0.4 ] }\n"
              "MaterialBinding { value PER_FACE }\n",
              ""),
         ""},
        {"material per vertex, indexed",
         Mesh(9000, 3000,
              "Material { ambientColor [ 0.1 0.1 0.1, 0.2 0.2 0.2 ] diffuseColor [ 1 0 0, 1 0 0, 0 1 0 ] "
              "specularColor [ 1 1 1 ] emissiveColor [ 0 0 0, 0.5 0 0 ] }\n"
              "MaterialBinding { value PER_VERTEX_INDEXED }\n",
              MaterialIndex(20000)),
         ""},
        {"material per vertex, colours", Mesh(9000, 3000,
              "Material { diffuseColor [ 1 0 0, 0 1 0 ] transparency [ 0.25 ] }\nMaterialBinding { value PER_VERTEX }\n", ""),
         "GL_COLOR 1\n"},
        {"material per part, indexed",
         Mesh(12000, 4000, "Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] }\nMaterialBinding { value PER_FACE_INDEXED }\n",
              MaterialIndex(9000)),
         ""},
    };
    for (const Case& c : cases) {
        const ConversionRun one = RunWithThreads(1, c.source, c.config);
        const ConversionRun several = RunWithThreads(4, c.source, c.config);
        ASSERT_EQ(one.exitCode, 0) << c.name << "\n" << one.out << one.err;
        EXPECT_EQ(several.exitCode, one.exitCode) << c.name;
        EXPECT_EQ(several.out, one.out) << c.name;
        EXPECT_EQ(several.err, one.err) << c.name;
        ASSERT_EQ(several.files.size(), one.files.size()) << c.name;
        for (const auto& [name, text] : one.files) {
            ASSERT_TRUE(several.files.count(name)) << c.name << ": " << name;
            EXPECT_TRUE(several.files.at(name) == text) << c.name << ": " << name << " differs";
        }
    }
}
