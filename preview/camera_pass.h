// The scene's camera at full precision.
//
// A camera file writes its numbers with the PRECISION the user chose, often
// four decimals: a picture drawn from those would not be the user's camera.
// The converter is asked again instead, with the user's settings and many
// more decimals, so the preview gets the very values (world-space, when the
// camera sits under transforms) that the converter holds.
#pragma once

#include <filesystem>

#include "camera_file.h"

// Decimals of the second conversion: every value of magnitude 1e-11 or more
// reads back as the same float, smaller ones within 1e-20.
inline constexpr int kCameraPassPrecision = 20;

// Converts `source` again in `directory` (made here, removed afterwards)
// with the configuration `config` (empty: none) and PRECISION raised, and
// returns the camera that conversion wrote; kind CAMERA_NONE when it fails.
CameraSettings FullPrecisionCamera(const std::filesystem::path& source, const std::filesystem::path& config,
                                   const std::filesystem::path& directory);
