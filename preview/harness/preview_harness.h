/* The render harness: a program built around one converted scene that draws
   it once into an off-screen buffer and saves the picture. */
#ifndef PREVIEW_HARNESS_H
#define PREVIEW_HARNESS_H

#include <GL/gl.h>

/* Supplied by the scene glue that kestrel-preview writes for each scene. */

/* Calls the scene's drawing function. */
void PreviewDrawScene(void);
/* 1 when the generated code turns on lights of its own. */
extern const int previewSceneHasLights;
/* 1 when the generated code may switch face culling on. */
extern const int previewSceneCulls;
/* 1 when the scene's ShapeHints ask for both sides of its faces lit. */
extern const int previewTwoSidedLighting;
/* 0 without a camera file, 1 for Camera.oth, 2 for Camera.per. */
extern const int previewCameraKind;
/* The camera's position, and the axis and angle (radians) that turn it from
   looking down -z with +y up. */
extern const double previewCameraPosition[3];
extern const double previewCameraOrientation[4];
/* A perspective camera's heightAngle (radians: the vertical field of view),
   an orthographic camera's height (the vertical extent it shows). */
extern const double previewCameraHeight;

/* Supplied by the harness. */

/* Multiplies the current matrix by a perspective projection of the vertical
   field of view (degrees), the aspect (width / height) and the clip planes. */
void PreviewPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);

/* An axis-aligned box; empty while min > max. */
typedef struct {
	double min[3], max[3];
} PreviewBox;

/* The box of every vertex the scene draws, in the coordinates its drawing
   function starts from, found by drawing it in feedback mode. Returns 0 when
   the scene draws nothing or GL refuses. */
int PreviewSceneBounds(PreviewBox *box);

/* Loads projection, modelview and texture matrices for a picture of
   width x height: the
   scene's camera when it has one, with near and far planes around box, else
   a view from +z that frames box. */
void PreviewSetUpView(int width, int height, const PreviewBox *box, int hasBox);

/* Writes width x height RGB pixels, the bottom row first, as a PNG file.
   Returns 0 on success, else prints why on stderr and returns 1. */
int PreviewWritePng(const char *path, const unsigned char *rgb, int width, int height);

#endif
