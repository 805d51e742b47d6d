// Runs of triangles take a straight path of their own, shallow sets only: a
// set nested deeper than that path's indentation takes the general writer.
// Apart from the tabs, both must write the same lines, for every binding,
// text length and index that names nothing.
#include <gtest/gtest.h>

#include <string>

#include "unit/geometry/geometry_fixture.h"

namespace {
// A seeded mesh: mostly triangles, some quads, corner indices past the
// points and below -1 now and then, the last face without its -1.
std::string Faces(int faces, int points, bool large) {
    unsigned seed = 777;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xffffu;
    };
    std::string text = "Coordinate3 { point [\n";
    for (int i = 0; i < points; ++i) {
        const int whole = large ? static_cast<int>(next() % 200000) - 100000 : static_cast<int>(next() % 20) - 10;
        text += std::to_string(whole) + "." + std::to_string(next() % 10000) + " " +
                std::to_string(static_cast<int>(next() % 7) - 3) + " 0." + std::to_string(next() % 997) + ",\n";
    }
    text += "] }\nIndexedFaceSet { coordIndex [\n";
    for (int f = 0; f < faces; ++f) {
        const unsigned r = next() % 100;
        const int corners = r < 90 ? 3 : 4;
        for (int c = 0; c < corners; ++c) {
            const unsigned pick = next() % 200;
            const int index = pick == 0 ? points + 5 : pick == 1 ? -7 : static_cast<int>(next() % static_cast<unsigned>(points));
            text += std::to_string(index) + " ";
        }
        text += f + 1 < faces ? "-1,\n" : "";
    }
    return text;
}

// An index list named `field` of `count` entries, some naming nothing.
std::string EntryList(const char* field, int count, int names) {
    std::string text = std::string(" ] ") + field + " [ ";
    for (int k = 0; k < count; ++k) text += std::to_string(k % 13 == 0 ? names + 2 : (k * 7) % names) + " ";
    return text;
}

// The lines from the first glBegin to the last glEnd of `body`, without
// their tabs.
std::string Brackets(const std::string& body) {
    const std::size_t first = body.find("glBegin");
    const std::size_t last = body.rfind("glEnd();");
    if (first == std::string::npos || last == std::string::npos) return "(no bracket)";
    std::string lines;
    for (char c : body.substr(first, last - first)) {
        if (c != '\t') lines += c;
    }
    return lines;
}

// `nodes` inside `levels` Separators.
std::string Nested(const std::string& nodes, int levels) {
    std::string text;
    for (int k = 0; k < levels; ++k) text += "Separator {\n";
    text += nodes;
    for (int k = 0; k < levels; ++k) text += "}\n";
    return GeometryScene(text);
}
}  // namespace

TEST(TriangleRun, WritesTheLinesOfTheGeneralWriter) {
    const std::string mesh = Faces(2600, 900, false);
    const std::string vectors = "Normal { vector [ 0 0 1, 0.25 0.5 -0.125, 1 0 0, 0 1 0, -1 -1 0.3333 ] }\n";
    struct Case {
        const char* name;
        std::string nodes;
        const char* config;
    } cases[] = {
        {"computed normals", mesh + "] }\n", ""},
        {"clockwise, long texts", "ShapeHints { vertexOrdering CLOCKWISE }\n" + Faces(2600, 900, true) + "] }\n",
         "PRECISION 6\n"},
        {"fewer points than uses", Faces(2600, 20000, false) + "] }\n", "PRECISION 2\n"},
        {"normals per face", "NormalBinding { value PER_FACE }\n" + vectors + mesh + "] }\n", ""},
        {"normals per face, indexed", "NormalBinding { value PER_FACE_INDEXED }\n" + vectors + mesh +
                                           EntryList("normalIndex", 3000, 5) + "] }\n", "PRECISION 0\n"},
        {"normals per vertex", "NormalBinding { value PER_VERTEX }\n" + vectors + mesh + "] }\n", ""},
        {"normals per vertex, indexed", "NormalBinding { value PER_VERTEX_INDEXED }\n" + vectors + mesh +
                                            EntryList("normalIndex", 9000, 5) + "] }\n", "PRECISION 12\n"},
        {"material per face", "Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] transparency [ 0, 0.5 ] }\n"
                              "MaterialBinding { value PER_FACE }\nNormalBinding { value PER_VERTEX_INDEXED }\n" +
                                  vectors + mesh + "] }\n", ""},
    };
    for (const Case& c : cases) {
        for (unsigned threads : {1u, 4u}) {
            const ConversionRun shallow = RunConversion(Nested(c.nodes, 1), c.config, "scene.wrl", threads);
            const ConversionRun deep = RunConversion(Nested(c.nodes, 60), c.config, "scene.wrl", threads);
            ASSERT_EQ(shallow.exitCode, 0) << c.name << "\n" << shallow.err;
            EXPECT_EQ(deep.err, shallow.err) << c.name;
            const std::string lines = Brackets(DrawingBody(shallow));
            EXPECT_GT(CountOf(lines, "glVertex3f"), 7000) << c.name;
            EXPECT_TRUE(Brackets(DrawingBody(deep)) == lines) << c.name << ", " << threads << " threads";
        }
    }
}
