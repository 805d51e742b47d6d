// The preview's own small parts: its command line, the camera settings read
// back from the camera files, the drawing function found in the header and
// what the source's ShapeHints say about lighting.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "camera_file.h"
#include "preview_options.h"
#include "scene_conversion.h"
#include "shape_hints_scan.h"

namespace {
// Runs the parser on accepted and refused command lines. Options may stand before, between or
// after the two file names. The sizes default to 512, 8192 is accepted and 8193 is not, and a
// number with trailing letters, a missing value, an unknown option or a wrong count of files is
// refused.
TEST(PreviewOptions, ReadsSizesAndTheTwoFilesAndRefusesTheRest) {
    const struct {
        std::vector<const char*> args;
        bool accepted;
        // Compared for accepted lines alone; the zeros in the refused rows are fillers.
        int width, height;
    } cases[] = {
        {{"a.wrl", "b.png"}, true, 512, 512},
        {{"--width", "640", "--height", "480", "a.wrl", "b.png"}, true, 640, 480},
        {{"a.wrl", "--keep", "b.png", "--frame", "--height", "8192"}, true, 512, 8192},
        {{"a.wrl"}, false, 0, 0},
        {{"a.wrl", "b.png", "c.png"}, false, 0, 0},
        {{"--width", "0", "a.wrl", "b.png"}, false, 0, 0},
        {{"--width", "8193", "a.wrl", "b.png"}, false, 0, 0},
        {{"--width", "12x", "a.wrl", "b.png"}, false, 0, 0},
        {{"a.wrl", "b.png", "--height"}, false, 0, 0},
        {{"--colour", "a.wrl", "b.png"}, false, 0, 0},
    };
    for (const auto& c : cases) {
        // The parser is given a full argv, so the program's name goes in front of the case's
        // arguments.
        std::vector<const char*> argv = {"kestrel-preview"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        PreviewOptions options;
        std::string error;
        const bool accepted = ParsePreviewOptions(static_cast<int>(argv.size()), argv.data(), options, error);
        EXPECT_EQ(accepted, c.accepted) << argv.size() << " arguments, first " << c.args[0];
        // A refusal must come with a message. The options are not looked at then, so nothing is
        // promised about their contents.
        if (!accepted) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options.source, "a.wrl");
        EXPECT_EQ(options.output, "b.png");
        EXPECT_EQ(options.width, c.width);
        EXPECT_EQ(options.height, c.height);
    }
    const char* help[] = {"kestrel-preview", "--help"};
    PreviewOptions options;
    // Starts out filled, so that finding it empty shows the parser cleared it.
    std::string error = "x";
    // Help also returns false, so a caller tells it from a mistake by the empty message.
    EXPECT_FALSE(ParsePreviewOptions(2, help, options, error));
    EXPECT_TRUE(error.empty()) << "help is no error";
}

// Camera.per for PerspectiveCamera { position 1 2 3 orientation 0 1 0 1.5708 }
// at four decimals, line by line as the converter writes it.
const std::string kPerspectiveFile =
    "/* Perspective Camera Settings. */\n"
    "// Position       = 1.0000, 2.0000, 3.0000\n"
    "// Orientation    = (0.0000, 1.0000, 0.0000) 1.5708 RAD\n"
    "// Focal distance = 5.0000\n"
    "// Near distance  = 0.0100\n"
    "// Far distance   = 5.0000\n"
    "// Field of view  = 0.7850\n"
    "\n"
    "glRotatef( 90.0002, 0.0000, 1.0000, 0.0000 );\n"
    "glTranslatef( 1.0000, 2.0000, -3.0000 );\n"
    "gluPerspective( 44.9772, 1.0, 0.0100, 5.0000 );\n";

// Camera.oth for OrthographicCamera { position 0 -1 8 orientation 1 0 0 -0.2 height 6 }.
const std::string kOrthographicFile =
    "/* Orthographic Camera Settings. */\n"
    "// Position       = 0.0000, -1.0000, 8.0000\n"
    "// Orientation    = (1.0000, 0.0000, 0.0000) -0.2000 RAD\n"
    "// Focal distance = 5.0000\n"
    "// Near distance  = 0.0100\n"
    "// Far distance   = 5.0000\n"
    "// Height         = 6.0000\n"
    "\n"
    "glRotatef( -11.4592, 1.0000, 0.0000, 0.0000 );\n"
    "glTranslatef( 0.0000, -1.0000, -8.0000 );\n"
    "glOrtho( -3.0000, 3.0000, -3.0000, 3.0000, 0.0100, 5.0000 );\n";

// The numbers must come from the comment lines, not from the GL calls below them, which hold
// converted values. In the perspective file the comment gives z as 3 and the call -3, and the
// field of view is 0.785 in the comment but 44.9772 degrees in the call.
TEST(CameraFile, TakesTheNodesFieldsFromTheCommentLines) {
    const struct {
        const char* name;
        std::string text;
        CameraKind kind;
        // `height` has two meanings: the field of view in radians for a perspective camera, and
        // the height of the view for an orthographic one.
        double position[3], orientation[4], height;
    } cases[] = {
        {"perspective", kPerspectiveFile, CAMERA_PERSPECTIVE, {1, 2, 3}, {0, 1, 0, 1.5708}, 0.785},
        {"orthographic", kOrthographicFile, CAMERA_ORTHOGRAPHIC, {0, -1, 8}, {1, 0, 0, -0.2}, 6},
    };
    for (const auto& c : cases) {
        const CameraSettings camera = ParseCameraFile(c.text, c.kind);
        // Stops the test here on a mismatch, since the fields of a camera that was not recognised
        // would tell nothing.
        ASSERT_EQ(camera.kind, c.kind) << c.name;
        // Comparing this strictly works because the file's decimals and the expected literals name
        // the same doubles: "-0.2000" and -0.2, for example.
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(camera.position[i], c.position[i]) << c.name;
        for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(camera.orientation[i], c.orientation[i]) << c.name;
        EXPECT_DOUBLE_EQ(camera.height, c.height) << c.name;
    }
}

TEST(CameraFile, IsNoCameraWithoutAllItsSettings) {
    // Returns the text without the one comment line that starts with `label`, its line break
    // included. The label must occur in the text: otherwise both searches fail and the result is
    // the whole text twice, with no setting removed.
    const auto without = [](const std::string& text, const std::string& label) {
        const std::size_t at = text.find("// " + label);
        return text.substr(0, at) + text.substr(text.find('\n', at) + 1);
    };
    EXPECT_EQ(ParseCameraFile(without(kPerspectiveFile, "Position"), CAMERA_PERSPECTIVE).kind, CAMERA_NONE);
    EXPECT_EQ(ParseCameraFile(without(kPerspectiveFile, "Orientation"), CAMERA_PERSPECTIVE).kind, CAMERA_NONE);
    EXPECT_EQ(ParseCameraFile(without(kPerspectiveFile, "Field of view"), CAMERA_PERSPECTIVE).kind, CAMERA_NONE);
    // The orthographic file has a "Height" line where the perspective one has "Field of view", so
    // reading it as the wrong kind leaves a setting missing.
    EXPECT_EQ(ParseCameraFile(kOrthographicFile, CAMERA_PERSPECTIVE).kind, CAMERA_NONE) << "no field of view";
    EXPECT_EQ(ParseCameraFile("", CAMERA_ORTHOGRAPHIC).kind, CAMERA_NONE);
}

// Three prototypes follow one another and the first name wins, so the order in the header decides
// which function is called. The names are set off from "void" by a tab, not a space, and a header
// without a prototype gives an empty string.
TEST(GeneratedHeader, FirstPrototypeIsTheScenesDrawingFunction) {
    const std::string header =
        "\t/* Function prototyping. ( 'C' template from VRML file. )                    */\n"
        "\t/*===========================================================================*/\n"
        "\tvoid\tglDrawScene( void );\n"
        "\tvoid\tglDrawLeg( void );\n"
        "\tvoid\tglTextureBrick( void );\n";
    EXPECT_EQ(FirstPrototype(header), "glDrawScene");
    EXPECT_EQ(FirstPrototype("\t#include <GL/gl.h>\n"), "");
}
// Each source is scanned as a whole, and one node that asks for both sides is enough. In the case
// with two nodes the first is SOLID and says no, the scan goes on, and the second, with no
// shapeType, says yes. The order of the fields inside a node makes no difference.
TEST(ShapeHintsScan, BothSidesLitForAKnownOrderingOfAShapeNotSolid) {
    // "DEF ShapeHints Cube { }" fails because the word after the name is "Cube" and not a brace.
    // The last case has no closing brace: the body then ends with the text and is judged by the
    // fields read so far.
    const struct {
        const char* source;
        bool twoSided;
    } cases[] = {
        {"Cube { }", false},
        {"ShapeHints { }", false},
        {"ShapeHints { vertexOrdering COUNTERCLOCKWISE }", true},
        {"DEF H ShapeHints {\n\tvertexOrdering\tCLOCKWISE,\n}", true},
        {"ShapeHints { vertexOrdering CLOCKWISE shapeType SOLID }", false},
        {"ShapeHints { shapeType SOLID vertexOrdering COUNTERCLOCKWISE faceType CONVEX }", false},
        {"ShapeHints { vertexOrdering UNKNOWN_ORDERING shapeType UNKNOWN_SHAPE_TYPE }", false},
        {"ShapeHints { vertexOrdering COUNTERCLOCKWISE creaseAngle 0.5 shapeType UNKNOWN_SHAPE_TYPE }", true},
        {"ShapeHints { shapeType SOLID vertexOrdering CLOCKWISE }\nShapeHints { vertexOrdering CLOCKWISE }", true},
        // Comments and strings are no nodes; a name is no node either.
        {"# ShapeHints { vertexOrdering CLOCKWISE }\nCube { }", false},
        {"Info { string \"ShapeHints { vertexOrdering CLOCKWISE }\" }", false},
        {"DEF ShapeHints Cube { }", false},
        {"ShapeHints { vertexOrdering CLOCKWISE", true},
    };
    for (const auto& c : cases) {
        // The header line starts with '#', so the scanner skips it as a comment. Its line break is
        // needed, or the case's own text would be skipped along with it.
        std::istringstream source(std::string("#VRML V1.0 ascii\n") + c.source);
        EXPECT_EQ(AsksTwoSidedLighting(source), c.twoSided) << c.source;
    }
}
}  // namespace
