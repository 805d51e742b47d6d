// The camera the converter wrote for the scene (Camera.per, Camera.oth).
//
// The preview takes the camera's settings from the comment lines, where the
// file records the node's fields, and sets the view up as VRML defines it.
// The call lines below them are a starting point for the user's program, not
// a working view: they move the scene by +x and +y instead of -x and -y,
// rotate the other way, and clip everything past a fixed far distance of 5.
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
