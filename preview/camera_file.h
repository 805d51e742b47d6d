// The camera the converter wrote for the scene (Camera.per, Camera.oth).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

enum CameraKind { CAMERA_NONE = 0, CAMERA_ORTHOGRAPHIC = 1, CAMERA_PERSPECTIVE = 2 };

struct CameraCalls {
    CameraKind kind = CAMERA_NONE;
    std::string file;               // the camera file's name
    std::string projection;         // its glOrtho or gluPerspective call
    std::vector<std::string> view;  // its glRotatef and glTranslatef calls, in file order
};

// The call lines of a camera file's text; kind CAMERA_NONE unless the file
// holds the projection call its kind writes.
CameraCalls ParseCameraFile(const std::string& text, CameraKind kind);

// The camera of the conversion in `directory`: Camera.per when there is one,
// else Camera.oth, else none.
CameraCalls ReadSceneCamera(const std::filesystem::path& directory);
