/*
 * Draws into memory through OSMesa and turns GL's feedback records back into coordinates. An
 * OffscreenGl must be alive and ready before FeedbackPrimitives is called, since that function
 * uses whichever context is current. It sets the matrices, records what `draw` produces, then
 * walks the record token by token, with VerticesAfter giving each length and ToVertex undoing the
 * projection and viewport.
 */
#include "offscreen_gl.h"

#include <GL/osmesa.h>

namespace {
constexpr int kSide = 64;
// Position x y z, colour r g b a and texture s t r q: 11 floats, of which ToVertex leaves the last
// two unread.
constexpr int kVertexFloats = 3 + 4 + 4;  // GL_3D_COLOR_TEXTURE in RGBA mode

FedVertex ToVertex(const GLfloat* v, double reach) {
    FedVertex vertex;
    // Window coordinates run from 0 to kSide. With a reach of 10, x = 48 gives -10 + 0.75 * 20 =
    // 5.
    vertex.x = -reach + static_cast<double>(v[0]) / kSide * 2.0 * reach;
    vertex.y = -reach + static_cast<double>(v[1]) / kSide * 2.0 * reach;
    // Depth 0 is the near plane, which lies at z = +reach, so depth runs against z.
    vertex.z = reach - static_cast<double>(v[2]) * 2.0 * reach;
    vertex.r = v[3];
    vertex.g = v[4];
    vertex.b = v[5];
    vertex.a = v[6];
    vertex.s = v[7];
    vertex.t = v[8];
    return vertex;
}

// The number of vertices that follow a feedback token, or -1 for one not drawn.
int VerticesAfter(GLint token, const std::vector<GLfloat>& data, std::size_t& at) {
    switch (token) {
    case GL_POINT_TOKEN: return 1;
    case GL_LINE_TOKEN: case GL_LINE_RESET_TOKEN: return 2;
    // A polygon's vertex count is stored behind its token; `at` steps over it to the first vertex.
    case GL_POLYGON_TOKEN: return static_cast<int>(data[at++]);
    default: return -1;
    }
}
}  // namespace

OffscreenGl::OffscreenGl() : frame(kSide * kSide * 4) {
    OSMesaContext created = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    context = created;
    // GL draws straight into `frame`, so the vector must keep its size and place while the context
    // is in use.
    ready = created && OSMesaMakeCurrent(created, frame.data(), GL_UNSIGNED_BYTE, kSide, kSide);
    if (ready) glViewport(0, 0, kSide, kSide);
}

OffscreenGl::~OffscreenGl() {
    if (context) OSMesaDestroyContext(static_cast<OSMesaContext>(context));
}

std::vector<FedPrimitive> FeedbackPrimitives(const std::function<void()>& draw, double reach) {
    std::vector<GLfloat> data(1 << 20);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-reach, reach, -reach, reach, -reach, reach);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glFeedbackBuffer(static_cast<GLsizei>(data.size()), GL_3D_COLOR_TEXTURE, data.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative number if the
    // buffer overflowed; the result is then an empty list.
    const GLint written = glRenderMode(GL_RENDER);
    std::vector<FedPrimitive> primitives;
    std::size_t at = 0;
    while (written > 0 && at < static_cast<std::size_t>(written)) {
        const int count = VerticesAfter(static_cast<GLint>(data[at++]), data, at);
        // The length of any other record is not known here, so the walk cannot step over it and
        // ends.
        if (count < 0) break;
        FedPrimitive& primitive = primitives.emplace_back();
        for (int i = 0; i < count; ++i, at += kVertexFloats) primitive.push_back(ToVertex(&data[at], reach));
    }
    return primitives;
}
