// Calling the support library directly, off screen, and reading back what
// GL would draw through feedback mode.
#pragma once

#include <functional>
#include <vector>

// An off-screen OpenGL context, current while the object lives.
struct OffscreenGl {
    OffscreenGl();
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;
    bool ready = false;

  private:
    void* context = nullptr;
    std::vector<unsigned char> frame;
};

// A vertex as GL hands it on: position in the drawing's own coordinates,
// colour after lighting, texture coordinate.
struct FedVertex {
    double x = 0, y = 0, z = 0;
    float r = 0, g = 0, b = 0, a = 0;
    float s = 0, t = 0;
};

// One point, line or polygon, its vertices in drawing order.
using FedPrimitive = std::vector<FedVertex>;

// Every point, line and polygon that `draw` leaves after clipping and
// culling, seen from +z through an orthographic box reaching `reach` from the
// origin on each axis, with identity matrices.
std::vector<FedPrimitive> FeedbackPrimitives(const std::function<void()>& draw, double reach = 10.0);
