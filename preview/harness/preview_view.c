#include <math.h>

#include "preview_harness.h"

/* The framing view's vertical field of view: VRML's default heightAngle. */
#define FRAMING_FOV_DEGREES 45.0

/* The camera file's view; its projection is square, so a wider or taller
   picture shows more of the scene instead of stretching it. */
static void CameraView(int width, int height)
{
	const double side = width < height ? (double)width : (double)height;

	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	glScaled(side / width, side / height, 1.0);
	PreviewCameraProjection();
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	PreviewCameraView();
}

/* A perspective view from +z, looking down -z at the centre of the box, just
   far enough away that the box's bounding sphere fits the narrower side. */
static void FramingView(int width, int height, const PreviewBox *box, int hasBox)
{
	const double aspect = (double)width / height;
	const double halfY = tan(FRAMING_FOV_DEGREES * 3.14159265358979323846 / 360.0);
	const double half = aspect < 1.0 ? halfY * aspect : halfY;
	double centre[3] = { 0.0, 0.0, 0.0 }, radius = 1.0, distance, squares = 0.0;
	int axis;

	if (hasBox) {
		for (axis = 0; axis < 3; axis++) {
			const double extent = box->max[axis] - box->min[axis];
			centre[axis] = 0.5 * (box->min[axis] + box->max[axis]);
			squares += extent * extent;
		}
		radius = 0.5 * sqrt(squares);
		if (radius < 1.0e-9 * (1.0 + fabs(centre[0]) + fabs(centre[1]) + fabs(centre[2])))
			radius = 1.0;
	}
	distance = radius * sqrt(1.0 + half * half) / half;
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	gluPerspective(FRAMING_FOV_DEGREES, aspect, distance - 1.01 * radius, distance + 1.01 * radius);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	glTranslated(-centre[0], -centre[1], -(centre[2] + distance));
}

void PreviewSetUpView(int width, int height, const PreviewBox *box, int hasBox)
{
	if (previewCameraKind != 0)
		CameraView(width, height);
	else
		FramingView(width, height, box, hasBox);
}
