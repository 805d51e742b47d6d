#include <math.h>

#include "preview_harness.h"

/* The framing view's vertical field of view: VRML's default heightAngle. */
#define FRAMING_FOV_DEGREES 45.0
#define DEGREES_PER_RADIAN (180.0 / 3.14159265358979323846)

/* The nearest and farthest eye-space distance of the box's corners under
   the current modelview matrix. */
static void DepthRange(const PreviewBox *box, double *nearest, double *farthest)
{
	GLdouble m[16];
	int corner;

	glGetDoublev(GL_MODELVIEW_MATRIX, m);
	*nearest = HUGE_VAL;
	*farthest = -HUGE_VAL;
	for (corner = 0; corner < 8; corner++) {
		const double x = (corner & 1) ? box->max[0] : box->min[0];
		const double y = (corner & 2) ? box->max[1] : box->min[1];
		const double z = (corner & 4) ? box->max[2] : box->min[2];
		const double depth = -(m[2] * x + m[6] * y + m[10] * z + m[14]);
		if (depth < *nearest) *nearest = depth;
		if (depth > *farthest) *farthest = depth;
	}
}

/* VRML's camera: the view from the position, turned by the orientation,
   with clip planes just around the scene. */
static void CameraView(int width, int height, const PreviewBox *box, int hasBox)
{
	const double aspect = (double)width / height;
	const double *axis = previewCameraOrientation;
	double nearest = 0.01, farthest = 100.0, margin;

	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	if (axis[3] != 0.0 && (axis[0] != 0.0 || axis[1] != 0.0 || axis[2] != 0.0))
		glRotated(-axis[3] * DEGREES_PER_RADIAN, axis[0], axis[1], axis[2]);
	glTranslated(-previewCameraPosition[0], -previewCameraPosition[1], -previewCameraPosition[2]);
	if (hasBox)
		DepthRange(box, &nearest, &farthest);
	margin = 0.01 * (farthest - nearest) + 1.0e-6;
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	if (previewCameraKind == 2) {
		/* A scene that reaches behind the camera keeps what is in front. */
		if (farthest <= 0.0)
			farthest = 1.0;
		nearest = nearest - margin > 1.0e-4 * farthest ? nearest - margin : 1.0e-4 * farthest;
		PreviewPerspective(previewCameraHeight * DEGREES_PER_RADIAN, aspect, nearest, farthest + margin);
	} else {
		const double half = 0.5 * previewCameraHeight;
		glOrtho(-half * aspect, half * aspect, -half, half, nearest - margin, farthest + margin);
	}
	glMatrixMode(GL_MODELVIEW);
}

/* A perspective view from +z, looking down -z at the centre of the box, just
   far enough away that the box's bounding sphere fits the narrower side. */
static void FramingView(int width, int height, const PreviewBox *box, int hasBox)
{
	const double aspect = (double)width / height;
	const double halfY = tan(0.5 * FRAMING_FOV_DEGREES / DEGREES_PER_RADIAN);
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
	PreviewPerspective(FRAMING_FOV_DEGREES, aspect, distance - 1.01 * radius, distance + 1.01 * radius);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	glTranslated(-centre[0], -centre[1], -(centre[2] + distance));
}

void PreviewSetUpView(int width, int height, const PreviewBox *box, int hasBox)
{
	/* The scene's texture transforms multiply onto this matrix: what an
	   earlier pass left there would apply twice. */
	glMatrixMode(GL_TEXTURE);
	glLoadIdentity();
	if (previewCameraKind != 0)
		CameraView(width, height, box, hasBox);
	else
		FramingView(width, height, box, hasBox);
}
