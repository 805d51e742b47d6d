/*
 * Turns a vertical field of view into glFrustum's near-plane edges; dividing by 360 halves the
 * angle.
 */
#include <math.h>

#include "preview_harness.h"

void PreviewPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
	const GLdouble top = zNear * tan(fovy * 3.14159265358979323846 / 360.0);
	const GLdouble right = top * aspect;

	glFrustum(-right, right, -top, top, zNear, zFar);
}
