/*
 * Draws a cylinder as a quad strip for the wall and a separate disk for each end, as the flags
 * ask. Texturing is switched before and after the parts because glEnable is not allowed between
 * glBegin and glEnd.
 */
#include <GL/gl.h>

#include "glObj.h"
#include "shape_parts.h"

/* The side wall: the texture wraps once around, from the back (-z)
   counterclockwise seen from above, upright. */
static void CylinderSides(float radius, float height, int textured)
{
	const float top = height * 0.5f, bottom = -height * 0.5f;
	int i;

	glBegin(GL_QUAD_STRIP);
	/* Goes one step past the last slice, 33 columns for 32 quads: the closing column repeats the
	   first position, but with s = 1 instead of 0. */
	for (i = 0; i <= GL_OBJ_SLICES; i++) {
		const float s = (float)i / (float)GL_OBJ_SLICES;
		float x, z;
		glObjRingDirection(i, &x, &z);
		glNormal3f(x, 0.0f, z);
		if (textured)
			glTexCoord2f(s, 1.0f);
		glVertex3f(radius * x, top, radius * z);
		if (textured)
			glTexCoord2f(s, 0.0f);
		glVertex3f(radius * x, bottom, radius * z);
	}
	glEnd();
}

void glObjCylinder(float radius, float height, int flags)
{
	const int textured = (flags & TEXTURE_ON) != 0;
	const int enabledHere = glObjTextureBegin(flags);

	if (glObjHasPart(flags, SIDES))
		CylinderSides(radius, height, textured);
	if (glObjHasPart(flags, TOP))
		glObjDisk(radius, height * 0.5f, 1, textured);
	if (glObjHasPart(flags, BOTTOM))
		glObjDisk(radius, -height * 0.5f, 0, textured);
	glObjTextureEnd(enabledHere);
}
