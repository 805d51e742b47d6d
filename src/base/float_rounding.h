// Rounding a double to float without undefined behaviour.
#pragma once

#include <cmath>
#include <limits>

// Rounds a double to the nearest float, overflow giving infinity (no UB).
inline float RoundToFloat(double value) {
    // Beyond FLT_MAX plus half an ulp the nearest float is infinity.
    constexpr double kLimit = 3.4028235677973366e38;  // 0x1.ffffffp127
    // One comparison for the common case (false for NaN too); computed
    // normals round six values per face.
    if (std::fabs(value) < kLimit) return static_cast<float>(value);
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}
