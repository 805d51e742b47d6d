// The small C file that joins the render harness to one converted scene.
#pragma once

#include <string>

#include "camera_file.h"
#include "scene_conversion.h"

// The glue's C text: includes the scene's header, calls its drawing
// function, tells whether it has lights, culls faces or wants both sides
// lit, and carries the camera's settings.
std::string SceneGlueSource(const ConvertedScene& scene, const CameraSettings& camera);

// Whether `name` can be called from C as it stands (letters, digits and
// '_', not starting with a digit).
bool IsCIdentifier(const std::string& name);
