#include "scene_glue.h"

namespace {
std::string Body(const std::vector<std::string>& lines) {
    std::string text = "{\n";
    for (const std::string& line : lines) text += "\t" + line + "\n";
    return text + "}\n";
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

std::string SceneGlueSource(const ConvertedScene& scene, const CameraCalls& camera) {
    std::string text = "/* Joins the render harness to the converted scene. */\n";
    text += "#include \"" + scene.header + "\"\n";
    text += "#include \"preview_harness.h\"\n\n";
    text += "void PreviewDrawScene(void)\n{\n\t" + scene.drawFunction + "();\n}\n\n";
    text += std::string("const int previewSceneHasLights = ") + (scene.hasLights ? "1" : "0") + ";\n";
    text += "const int previewCameraKind = " + std::to_string(static_cast<int>(camera.kind)) + ";\n\n";
    std::vector<std::string> projection;
    if (!camera.projection.empty()) projection.push_back(camera.projection);
    text += "void PreviewCameraProjection(void)\n" + Body(projection) + "\n";
    text += "void PreviewCameraView(void)\n" + Body(camera.view);
    return text;
}
