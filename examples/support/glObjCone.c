#include <GL/gl.h>
#include <math.h>

#include "glObj.h"
#include "shape_parts.h"

/* The outward unit normal of the slanted wall at ring step i (a fraction of
   a step is allowed, for the apex of each segment). */
static void ConeNormal(float radius, float height, double step, float normal[3])
{
	const double angle = 2.0 * 3.14159265358979323846 * step / (double)GL_OBJ_SLICES;
	const double x = -sin(angle) * (double)height, z = -cos(angle) * (double)height;
	const double y = (double)radius;
	const double length = sqrt(x * x + y * y + z * z);

	normal[0] = (float)(x / length);
	normal[1] = (float)(y / length);
	normal[2] = (float)(z / length);
}

/* The slanted wall, one triangle per segment from the base circle up to the
   apex; the texture wraps around as on a cylinder and meets at the apex. */
static void ConeSides(float radius, float height, int textured)
{
	const float apex = height * 0.5f, base = -height * 0.5f;
	float normal[3];
	int i, k;

	glBegin(GL_TRIANGLES);
	for (i = 0; i < GL_OBJ_SLICES; i++) {
		for (k = 0; k < 2; k++) {
			float x, z;
			glObjRingDirection(i + k, &x, &z);
			ConeNormal(radius, height, (double)(i + k), normal);
			glNormal3fv(normal);
			if (textured)
				glTexCoord2f((float)(i + k) / (float)GL_OBJ_SLICES, 0.0f);
			glVertex3f(radius * x, base, radius * z);
		}
		ConeNormal(radius, height, (double)i + 0.5, normal);
		glNormal3fv(normal);
		if (textured)
			glTexCoord2f(((float)i + 0.5f) / (float)GL_OBJ_SLICES, 1.0f);
		glVertex3f(0.0f, apex, 0.0f);
	}
	glEnd();
}

void glObjCone(float bottomRadius, float height, int flags)
{
	const int textured = (flags & TEXTURE_ON) != 0;
	const int enabledHere = glObjTextureBegin(flags);

	if (glObjHasPart(flags, SIDES))
		ConeSides(bottomRadius, height, textured);
	if (glObjHasPart(flags, BOTTOM))
		glObjDisk(bottomRadius, -height * 0.5f, 0, textured);
	glObjTextureEnd(enabledHere);
}
