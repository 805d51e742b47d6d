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
/* 0 without a camera file, 1 for Camera.oth, 2 for Camera.per. */
extern const int previewCameraKind;
/* The projection call of the camera file, on the projection matrix. */
void PreviewCameraProjection(void);
/* The rotation and translation of the camera file, on the modelview matrix. */
void PreviewCameraView(void);

/* Supplied by the harness. */

/* The one GLU routine a perspective camera file calls, built on glFrustum. */
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);

/* An axis-aligned box; empty while min > max. */
typedef struct {
	double min[3], max[3];
} PreviewBox;

/* The box of every vertex the scene draws, in the coordinates its drawing
   function starts from, found by drawing it in feedback mode. Returns 0 when
   the scene draws nothing or GL refuses. */
int PreviewSceneBounds(PreviewBox *box);

/* Loads projection and modelview for a picture of width x height: the
   scene's camera when it has one, else a view from +z that frames box. */
void PreviewSetUpView(int width, int height, const PreviewBox *box, int hasBox);

/* Writes width x height RGB pixels, the bottom row first, as a PNG file.
   Returns 0 on success, else prints why on stderr and returns 1. */
int PreviewWritePng(const char *path, const unsigned char *rgb, int width, int height);

#endif
