/*
 * Assembles C source text in memory by appending strings; nothing is written to disk here.
 * SceneGlueSource passes the camera's coordinates and height through Number, so the constants in
 * the C text stand for the same doubles. It puts the header and function names in as they are, and
 * IsCIdentifier is a separate test on a name that SceneGlueSource does not call itself.
 */
#include "scene_glue.h"

#include <charconv>

namespace {
// The shortest text that reads back as exactly `value`.
std::string Number(double value) {
    char text[64];
    // std::to_chars ignores the locale, so the decimal mark stays a point, as C needs. A whole
    // number comes out without one: 5.0 gives "5", which still initialises a double.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string NumberList(const double* values, int count) {
    std::string text = "{ ";
    for (int i = 0; i < count; ++i) text += (i ? ", " : "") + Number(values[i]);
    return text + " }";
}
}  // namespace

bool IsCIdentifier(const std::string& name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
    }
    return true;
}

std::string SceneGlueSource(const ConvertedScene& scene, const CameraSettings& camera) {
    std::string text = "/* Joins the render harness to the converted scene. */\n";
    text += "#include \"" + scene.header + "\"\n";
    text += "#include \"preview_harness.h\"\n\n";
    text += "void PreviewDrawScene(void)\n{\n\t" + scene.drawFunction + "();\n}\n\n";
    text += std::string("const int previewSceneHasLights = ") + (scene.hasLights ? "1" : "0") + ";\n";
    text += std::string("const int previewSceneCulls = ") + (scene.culls ? "1" : "0") + ";\n";
    text += std::string("const int previewTwoSidedLighting = ") + (scene.twoSidedLighting ? "1" : "0") + ";\n";
    // The kind crosses into C as its bare enum number, so renumbering CameraKind changes what the
    // glue says.
    text += "const int previewCameraKind = " + std::to_string(static_cast<int>(camera.kind)) + ";\n";
    text += "const double previewCameraPosition[3] = " + NumberList(camera.position, 3) + ";\n";
    text += "const double previewCameraOrientation[4] = " + NumberList(camera.orientation, 4) + ";\n";
    text += "const double previewCameraHeight = " + Number(camera.height) + ";\n";
    return text;
}
