// The camera the converter wrote for the scene (Camera.per, Camera.oth).
//
// The preview takes the camera's settings from the comment lines, where the
// file records the camera's values, and sets the view up itself, with clip
// planes around the scene instead of the file's fixed distances.
#pragma once

#include <filesystem>
#include <string>

enum CameraKind { CAMERA_NONE = 0, CAMERA_ORTHOGRAPHIC = 1, CAMERA_PERSPECTIVE = 2 };

struct CameraSettings {
    CameraKind kind = CAMERA_NONE;
    std::string file;                              // the camera file's name
    double position[3] = {0.0, 0.0, 1.0};          // where the camera is
    double orientation[4] = {0.0, 0.0, 1.0, 0.0};  // axis and angle (radians) turning it from looking down -z
    double height = 0.0;                           // heightAngle (radians) or the orthographic height
};

// The settings in a camera file's text; kind CAMERA_NONE unless the
// position, orientation and field of view (or height) lines are all there.
CameraSettings ParseCameraFile(const std::string& text, CameraKind kind);

// The camera of the conversion in `directory`: Camera.per when there is one,
// else Camera.oth, else none.
CameraSettings ReadSceneCamera(const std::filesystem::path& directory);
