// OrthographicCamera and PerspectiveCamera: no drawing code, but a settings
// file each (Camera.oth, Camera.per) for the program that shows the scene,
// with the camera placed in the scene's world coordinates.
#include <cstring>
#include <initializer_list>

#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "emit/write_format.h"
#include "base/matrix_math.h"
#include "reader/messages.h"
#include "reader/number_text.h"
#include "reader/sf_readers.h"
#include "reader/token_reader.h"
#include "scene/node_handlers.h"
#include "scene/transform_body.h"

namespace {
// One camera node's values, starting at their defaults.
struct Camera {
    bool perspective;
    float position[3] = {0.0f, 0.0f, 1.0f};
    float orientation[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    float focalDistance = 5.0f;
    float nearDistance = 0.01f;
    float farDistance = 5.0f;
    float height = 2.0f;
    float heightAngle = 0.785f;
};

int ReadFloat(Conversion& conv, float& value) { return GetSFFloatValue(conv.source, value); }

// The camera's own number field called `name`, or nullptr.
float* NumberField(Camera& camera, const char* name) {
    if (std::strcmp(name, "focalDistance") == 0) return &camera.focalDistance;
    if (camera.perspective) return std::strcmp(name, "heightAngle") == 0 ? &camera.heightAngle : nullptr;
    if (std::strcmp(name, "nearDistance") == 0) return &camera.nearDistance;
    if (std::strcmp(name, "farDistance") == 0) return &camera.farDistance;
    if (std::strcmp(name, "height") == 0) return &camera.height;
    return nullptr;
}

// Reads field `name` into `status` when the camera has it; false otherwise.
bool ReadCameraField(Conversion& conv, Camera& camera, const char* name, int& status) {
    if (std::strcmp(name, "position") == 0) {
        status = GetSFVec3f(conv.source, camera.position);
    } else if (std::strcmp(name, "orientation") == 0) {
        status = GetSFRotation(conv.source, camera.orientation);
    } else if (float* number = NumberField(camera, name)) {
        status = ReadFloat(conv, *number);
    } else {
        return false;
    }
    return true;
}

// The comment lines and the view calls the two files share: position,
// orientation, focal distance, near and far distance.
void WriteCommonLines(Conversion& conv, OutputFile& out, const Camera& c) {
    const float* p = c.position;
    const float* r = c.orientation;
    WriteFormat(out, Precision(conv), "// Position       = %.*f, %.*f, %.*f\n", p[0], p[1], p[2]);
    WriteFormat(out, Precision(conv), "// Orientation    = (%.*f, %.*f, %.*f) %.*f RAD\n", r[0], r[1], r[2], r[3]);
    WriteFormat(out, Precision(conv), "// Focal distance = %.*f\n", c.focalDistance);
    WriteFormat(out, Precision(conv), "// Near distance  = %.*f\n", c.nearDistance);
    WriteFormat(out, Precision(conv), "// Far distance   = %.*f\n", c.farDistance);
}

// The projection line, then the camera's view: the scene turned back by the
// orientation and moved back by the position, so that the camera ends up at
// the origin looking down -z as GL looks.
template <typename... Args>
void WriteViewAfter(Conversion& conv, OutputFile& out, const Camera& c, const FormatFor<Args...>& projectionFormat,
                    const Args&... projection) {
    const float* p = c.position;
    const float* r = c.orientation;
    out.write("glMatrixMode( GL_PROJECTION );\n");
    out.write("glLoadIdentity();\n");
    WriteFormat(out, Precision(conv), projectionFormat, projection...);
    out.write("glMatrixMode( GL_MODELVIEW );\n");
    out.write("glLoadIdentity();\n");
    // Each value as 0 - v, the float subtraction, so that a zero stays +0.
    WriteFormat(out, Precision(conv), "glRotatef( %.*f, %.*f, %.*f, %.*f );\n", 0.0f - ToDegrees(r[3]), r[0], r[1],
                r[2]);
    WriteFormat(out, Precision(conv), "glTranslatef( %.*f, %.*f, %.*f );\n", 0.0f - p[0], 0.0f - p[1], 0.0f - p[2]);
}

void WriteOrthographic(Conversion& conv, OutputFile& out, const Camera& c) {
    out.write("/* Orthographic Camera Settings. */\n");
    WriteCommonLines(conv, out, c);
    WriteFormat(out, Precision(conv), "// Height         = %.*f\n", c.height);
    out.write("\n");
    const double half = static_cast<double>(c.height) / 2.0;
    const float low = RoundToFloat(-half);
    const float high = RoundToFloat(half);
    WriteViewAfter(conv, out, c, "glOrtho( %.*f, %.*f, %.*f, %.*f, %.*f, %.*f );\n", low, high, low, high,
                   c.nearDistance, c.farDistance);
}

void WritePerspective(Conversion& conv, OutputFile& out, const Camera& c) {
    out.write("/* Perspective Camera Settings. */\n");
    WriteCommonLines(conv, out, c);
    WriteFormat(out, Precision(conv), "// Field of view  = %.*f\n", c.heightAngle);
    out.write("\n");
    WriteViewAfter(conv, out, c, "gluPerspective( %.*f, 1.0, %.*f, %.*f );\n", ToDegrees(c.heightAngle),
                   c.nearDistance, c.farDistance);
}

// Puts the camera where the drawn scene puts it: position and orientation
// carried through the matrix the generated code holds at the camera's place
// in the source. Under the identity the values stay exactly as read.
void PlaceInWorld(Camera& camera, const Matrix4& matrix) {
    if (IsIdentityMatrix(matrix)) return;
    double position[3];
    TransformPoint(matrix, camera.position, position);
    double orientation[4];
    ComposeOrientation(matrix, camera.orientation, orientation);
    for (int i = 0; i < 3; ++i) camera.position[i] = RoundToFloat(position[i]);
    for (int i = 0; i < 4; ++i) camera.orientation[i] = RoundToFloat(orientation[i]);
}

// Writes the camera's file from scratch; a failure is only recorded.
void WriteCameraFile(Conversion& conv, const Camera& camera) {
    OutputFile out;
    const char* name = camera.perspective ? "Camera.per" : "Camera.oth";
    if (!out.create(OutputPath(conv, name))) {
        RecordMessage(conv.source, camera.perspective ? "Error writing perspective camera settings. "
                                         : "Error writing orthographic camera settings. ");
        return;
    }
    out.tellFailuresTo(conv.unwrittenFile, name);
    if (camera.perspective) WritePerspective(conv, out, camera);
    else WriteOrthographic(conv, out, camera);
    out.close();
}

int ConvertCamera(Conversion& conv, bool perspective, const char* foundFormat) {
    Camera camera{perspective};
    bool opened = false;
    char token[kTokenSize];
    for (;;) {
        if (int status = GetSFToken(conv.source, token)) return status;
        int status = 0;
        if (ReadCameraField(conv, camera, token, status)) {
            if (status != 0) return status;
        } else if (token[0] == '{') {
            opened = true;
        } else if (token[0] == '}') {
            if (opened) {
                PlaceInWorld(camera, conv.trackedMatrix.current());
                WriteCameraFile(conv, camera);
            } else {
                RecordMessage(conv.source, "Unbalance brace error (Line:%d).", conv.source.lineNumber);
            }
            return 0;
        } else {
            RecordMessage(conv.source, foundFormat, token, conv.source.lineNumber);
        }
    }
}
}  // namespace

int ConvertOrthographicCamera(Conversion& conv) {
    return ConvertCamera(conv, false, "Found <%s> in a ORTHOGRAPHICCAMERA NODE (Line:%d).");
}

int ConvertPerspectiveCamera(Conversion& conv) {
    return ConvertCamera(conv, true, "Found <%s> in a PERSPECTIVECAMERA NODE (Line:%d).");
}
