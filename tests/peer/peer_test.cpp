// Small feature scenes drawn twice: by kestrel-preview's pipeline (the
// generated code, as a user's program runs it) and by the peer VRML 1.0
// renderer (coin_draw), same camera, light and viewport. The silhouettes
// must overlap (IoU) and the colours agree where both cover. A row that
// expects less says why: a difference judged to be the peer's or a
// deliberate choice, never a fault left unexplained.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "child_process.h"
#include "picture_compare.h"
#include "preview_fixture.h"
#include "test_scenes.h"
#include "text_files.h"

namespace fs = std::filesystem;

namespace {
constexpr int kSize = 320;
const std::string kCamera = "PerspectiveCamera { position 0 0 5 heightAngle 0.785398 }\n";
const char* const kSceneLights = "IGNORE_LIGHTS 0\n";
// A white surface that, facing the light, shows its texture's colours as
// they are under either texture model.
const std::string kWhiteFacingLight = "Material { diffuseColor 1 1 1 ambientColor 0 0 0 }\n";
const std::string kFourColourImage = "Texture2 { image 2 2 3 0xFF0000 0x00FF00 0x0000FF 0xFFFFFF }\n";
const std::string kTexturedSquare =
    "Coordinate3 { point [ -1 -1 0, 1 -1 0, 1 1 0, -1 1 0 ] }\n"
    "TextureCoordinate2 { point [ 0 0, 1 0, 1 1, 0 1 ] }\n"
    "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] textureCoordIndex [ 0, 1, 2, 3, -1 ] }\n";

struct PeerCase {
    std::string name;
    std::string source;  // the whole scene, camera included
    const char* config = "";
    double minIoU = 0.97;
    double maxColourDifference = 8.0;  // in 1/255
    const char* reason = nullptr;      // why the row's limits differ from the rest
    bool peerDecal = false;            // the peer textures with GL_DECAL, as the generated code does
};

PeerCase Row(std::string name, std::string source, const char* config = "") {
    PeerCase c;
    c.name = std::move(name);
    c.source = std::move(source);
    c.config = config;
    return c;
}

// The row with the peer texturing as the generated code does.
PeerCase WithPeerDecal(PeerCase c) {
    c.peerDecal = true;
    return c;
}

// The row with limits of its own, and the reason for them.
PeerCase Expecting(PeerCase c, double minIoU, double maxColourDifference, const char* reason) {
    c.minIoU = minIoU;
    c.maxColourDifference = maxColourDifference;
    c.reason = reason;
    return c;
}

std::vector<PeerCase> Cases() {
    std::vector<PeerCase> cases;
    const std::string tilt = "Rotation { rotation 1 1 0 0.6 }\n";
    cases.push_back(Row("cube", Scene(kCamera + tilt + "Cube { }")));
    cases.push_back(Row("cone", Scene(kCamera + tilt + "Cone { }")));
    cases.push_back(Row("cylinder", Scene(kCamera + tilt + "Cylinder { }")));
    cases.push_back(Row("sphere", Scene(kCamera + "Sphere { }")));
    cases.push_back(Row("face set with a material per face",
                     Scene(kCamera + tilt +
                           "Coordinate3 { point [ -1 -1 1, 1 -1 1, 1 1 1, -1 1 1, -1 -1 -1, 1 -1 -1, 1 1 -1, -1 1 -1 ] }\n"
                           "Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1, 1 1 0 ] specularColor 0.5 0.5 0.5 shininess 0.3 }\n"
                           "MaterialBinding { value PER_FACE }\n"
                           "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 1, 5, 6, 2, -1, 3, 2, 6, 7, -1, 4, 7, 6, 5, -1 ] }")));
    cases.push_back(Row("back of a face set, ShapeHints with a known ordering",
                        Scene(kCamera + "ShapeHints { vertexOrdering COUNTERCLOCKWISE }\n" +
                              "Coordinate3 { point [ -1 -1 0, -1 1 0, 1 1 0, 1 -1 0 ] }\n"
                              "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] }")));
    cases.push_back(Row("default DirectionalLight on a sphere",
                     Scene(kCamera + "DirectionalLight { }\nSphere { }"), kSceneLights));
    cases.push_back(Row("2x2 inline image on a Cube", Scene(kCamera + kWhiteFacingLight + kFourColourImage + "Cube { }")));
    const std::string tiltedTexturedCube = Scene(kCamera + tilt + kFourColourImage + "Cube { }");
    cases.push_back(Expecting(Row("2x2 inline image on a tilted Cube, default material", tiltedTexturedCube), 0.97,
                              56.0,
                              "the generated code textures with GL_DECAL, the texel as it is; the peer modulates "
                              "it by the lit material (the next row: the same with the peer set to DECAL)"));
    cases.push_back(WithPeerDecal(Row("2x2 inline image on a tilted Cube, peer texturing with DECAL",
                                      tiltedTexturedCube)));
    cases.push_back(Row("2x2 inline image on a face set",
                     Scene(kCamera + kWhiteFacingLight + kFourColourImage + kTexturedSquare)));
    cases.push_back(Row("rotated texture",
                     Scene(kCamera + kWhiteFacingLight + kFourColourImage +
                           "Texture2Transform { rotation 0.4 scaleFactor 2 2 }\n" + kTexturedSquare)));
    cases.push_back(Row("PER_FACE face set with a face of transparency 0.5",
                     Scene(kCamera +
                           "Separator { Material { diffuseColor 1 1 1 } Translation { translation 0 0 -1 }\n"
                           "  Cube { width 3 height 3 depth 0.1 } }\n"
                           "Coordinate3 { point [ -1.5 -1 0, 0 -1 0, 0 1 0, -1.5 1 0, 0 -1 0, 1.5 -1 0, 1.5 1 0, 0 1 0 ] }\n"
                           "Material { diffuseColor [ 1 0 0, 0 0 1 ] transparency [ 0, 0.5 ] }\n"
                           "MaterialBinding { value PER_FACE }\n"
                           "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 4, 5, 6, 7, -1 ] }")));
    cases.push_back(Row("SpotLight cone",
                     Scene(kCamera + "SpotLight { location 0 0 3 direction 0 0 -1 cutOffAngle 0.3 dropOffRate 0 }\n" +
                           "Material { diffuseColor 1 1 1 }\n" + GridSquare(48)),
                     kSceneLights));
    cases.push_back(Row("black-ambient wires without normals, seen from behind",
                     Scene("PerspectiveCamera { position 0 0 -5 orientation 0 1 0 3.14159265 heightAngle 0.785398 }\n"
                           "Material { ambientColor 0 0 0 diffuseColor [ 1 0 0, 0 1 0 ] }\n"
                           "MaterialBinding { value PER_FACE }\n"
                           "Coordinate3 { point [ -1.2 -1.2 0, 1.2 -1.2 0, 1.2 1.2 0, -1.2 1.2 0 ] }\n"
                           "IndexedLineSet { coordIndex [ 0, 1, 2, -1, 2, 3, 0, -1 ] }")));
    return cases;
}

// Test names and failure messages show the row's name.
void PrintTo(const PeerCase& c, std::ostream* out) { *out << c.name; }

// The row's name with every character but letters and digits made '_'.
std::string CaseName(const std::string& text) {
    std::string name;
    for (const char ch : text) name += (std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
    return name;
}

class PeerComparison : public testing::TestWithParam<PeerCase> {};

// With KESTREL_PEER_PICTURES set to a directory, both pictures of every row
// are kept there for a look.
void KeepPictures(const std::string& name, const Picture& ours, const Picture& peer) {
    const char* keep = std::getenv("KESTREL_PEER_PICTURES");
    if (!keep || !*keep) return;
    WritePng((fs::path(keep) / (name + ".ours.png")).string(), ours);
    WritePng((fs::path(keep) / (name + ".peer.png")).string(), peer);
}

// The peer's picture of the case's scene, drawn in a directory of its own.
bool DrawWithPeer(const PeerCase& c, Picture& picture, std::string& output) {
    static int serial = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("kestrel-peer-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteTextFile(dir / "scene.wrl", c.source);
    std::vector<std::string> command = {KESTREL_COIN_DRAW};
    if (c.peerDecal) command.push_back("--decal");
    for (const std::string& arg : {std::string("scene.wrl"), std::to_string(kSize), std::to_string(kSize),
                                   std::string("peer.png")}) {
        command.push_back(arg);
    }
    const ChildResult result = RunChild(command, dir.string(), (dir / "peer.log").string());
    output = result.output;
    const bool read = result.exitCode == 0 && ReadPng((dir / "peer.png").string(), picture);
    fs::remove_all(dir);
    return read;
}

TEST_P(PeerComparison, SilhouetteAndColoursMatchThePeer) {
    if (std::string(KESTREL_COIN_DRAW).empty()) GTEST_SKIP() << "Coin3D is not installed (libcoin-dev)";
    const PeerCase& c = GetParam();
    PreviewScene scene;
    scene.source = c.source;
    scene.config = c.config;
    scene.width = scene.height = kSize;
    const PreviewRun ours = RenderExpectingPicture(scene);
    Picture peer;
    std::string peerOutput;
    ASSERT_TRUE(DrawWithPeer(c, peer, peerOutput)) << peerOutput;
    ASSERT_TRUE(ours.hasPicture);
    const PictureComparison figures = ComparePictures(ours.picture, peer);
    KeepPictures(CaseName(c.name), ours.picture, peer);
    std::printf("peer: %-56s IoU %.4f  colour difference %.2f/255  (%ld pixels)\n", c.name.c_str(),
                figures.silhouetteIoU, figures.meanColourDifference, figures.covered);
    const std::string why = c.reason ? std::string(" (expected: ") + c.reason + ")" : std::string();
    EXPECT_GT(figures.covered, 300) << c.name << ": hardly anything drawn";
    EXPECT_GE(figures.silhouetteIoU, c.minIoU) << c.name << why;
    EXPECT_LE(figures.meanColourDifference, c.maxColourDifference) << c.name << why;
}


INSTANTIATE_TEST_SUITE_P(FeatureScenes, PeerComparison, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<PeerCase>& info) { return CaseName(info.param.name); });
}  // namespace
