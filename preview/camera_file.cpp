/*
 * Recovers camera settings from the comment lines of a generated camera file. ReadSceneCamera
 * picks the file and hands its text to ParseCameraFile, which matches each line with CommentValue
 * and reads the numbers with ReadNumbers. The kind stays CAMERA_NONE until all three settings have
 * been read, and callers test it to learn whether the camera is usable.
 */
#include "camera_file.h"

#include <cstdlib>
#include <string_view>

#include "text_files.h"

namespace {
// Reads `count` numbers from `text`, skipping whatever separates them
// (blanks, commas, parentheses); false when fewer are found.
bool ReadNumbers(std::string_view text, double* values, int count) {
    // strtod needs a terminating null, which a view into the middle of a text does not have.
    std::string copy(text);
    const char* at = copy.c_str();
    for (int i = 0; i < count; ++i) {
        while (*at && !(*at == '-' || *at == '+' || *at == '.' || (*at >= '0' && *at <= '9'))) ++at;
        char* end = nullptr;
        values[i] = std::strtod(at, &end);
        // A lone sign or dot stops the skipping loop yet is no number. Values read before the
        // failure stay in the array.
        if (end == at) return false;
        at = end;
    }
    return true;
}

// The text after "// <label> =" when `line` is that comment line.
bool CommentValue(std::string_view line, std::string_view label, std::string_view& value) {
    // The label must start right after "// ", so a line that mentions it further on does not
    // match.
    if (!line.starts_with("// ") || line.substr(3).find(label) != 0) return false;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    value = line.substr(equals + 1);
    return true;
}
}  // namespace

CameraSettings ParseCameraFile(const std::string& text, CameraKind kind) {
    CameraSettings camera;
    const std::string_view heightLabel = kind == CAMERA_PERSPECTIVE ? "Field of view" : "Height";
    bool position = false, orientation = false, height = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // The last line may lack a newline; it then ends with the text, and the step past it ends
        // the loop.
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + at, end - at);
        at = end + 1;
        std::string_view value;
        // A repeated line replaces both the values and the flag, so the last one decides.
        if (CommentValue(line, "Position", value)) position = ReadNumbers(value, camera.position, 3);
        else if (CommentValue(line, "Orientation", value)) orientation = ReadNumbers(value, camera.orientation, 4);
        else if (CommentValue(line, heightLabel, value)) height = ReadNumbers(value, &camera.height, 1);
    }
    if (position && orientation && height) camera.kind = kind;
    return camera;
}

CameraSettings ReadSceneCamera(const std::filesystem::path& directory) {
    const struct {
        const char* name;
        CameraKind kind;
    } files[] = {{"Camera.per", CAMERA_PERSPECTIVE}, {"Camera.oth", CAMERA_ORTHOGRAPHIC}};
    for (const auto& file : files) {
        const std::filesystem::path path = directory / file.name;
        if (!std::filesystem::exists(path)) continue;
        CameraSettings camera = ParseCameraFile(ReadTextFile(path), file.kind);
        camera.file = file.name;
        // An incomplete Camera.per does not end the search; Camera.oth is still tried.
        if (camera.kind != CAMERA_NONE) return camera;
    }
    return {};
}
