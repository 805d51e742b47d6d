/*
 * Repeats the conversion with a raised PRECISION and reads the camera from its output. The whole
 * directory is deleted at the end, so it must hold nothing the caller wants to keep.
 */
#include "camera_pass.h"

#include <string>

#include "scene_conversion.h"
#include "text_files.h"

namespace fs = std::filesystem;

CameraSettings FullPrecisionCamera(const fs::path& source, const fs::path& config, const fs::path& directory) {
    std::error_code failure;
    const fs::path scratch = directory / "conversion";
    fs::create_directories(scratch, failure);
    // The added newline keeps PRECISION on a line of its own when the user's file ends without
    // one.
    if (failure) return {};
    // The last PRECISION key of a file is the one that holds.
    const std::string settings = (config.empty() ? std::string() : ReadTextFile(config) + "\n") + "PRECISION " +
                                 std::to_string(kCameraPassPrecision) + "\n";
    CameraSettings camera;
    const fs::path configCopy = directory / "KESTREL.Cfg";
    if (WriteTextFile(configCopy, settings) && ConvertInScratch(source, configCopy, scratch).exitCode == 0) {
        camera = ReadSceneCamera(scratch);
    }
    fs::remove_all(directory, failure);
    return camera;
}
