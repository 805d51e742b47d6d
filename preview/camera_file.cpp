#include "camera_file.h"

#include "text_files.h"

namespace {
// The line without trailing blanks or carriage return.
std::string Trimmed(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
    return line;
}

bool IsCall(const std::string& line, const char* name) {
    return line.starts_with(std::string(name) + "(") && line.ends_with(");");
}
}  // namespace

CameraCalls ParseCameraFile(const std::string& text, CameraKind kind) {
    CameraCalls camera;
    const char* projectionName = kind == CAMERA_PERSPECTIVE ? "gluPerspective" : "glOrtho";
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trimmed(text.substr(at, end - at));
        at = end + 1;
        if (IsCall(line, "glRotatef") || IsCall(line, "glTranslatef")) camera.view.push_back(line);
        else if (IsCall(line, projectionName)) camera.projection = line;
    }
    if (!camera.projection.empty()) camera.kind = kind;
    return camera;
}

CameraCalls ReadSceneCamera(const std::filesystem::path& directory) {
    const struct {
        const char* name;
        CameraKind kind;
    } files[] = {{"Camera.per", CAMERA_PERSPECTIVE}, {"Camera.oth", CAMERA_ORTHOGRAPHIC}};
    for (const auto& file : files) {
        const std::filesystem::path path = directory / file.name;
        if (!std::filesystem::exists(path)) continue;
        CameraCalls camera = ParseCameraFile(ReadTextFile(path), file.kind);
        camera.file = file.name;
        if (camera.kind != CAMERA_NONE) return camera;
    }
    return {};
}
