#include <GL/gl.h>
#include <math.h>

#include "glObj.h"
#include "shape_parts.h"

/* One point of the sphere at ring step `slice` and height step `stack`
   (0 the bottom pole, GL_OBJ_STACKS the top), with its normal (outwards, or
   inwards for a sphere seen from inside) and texture coordinate. */
static void SpherePoint(float radius, int slice, int stack, int outside, int textured)
{
	const double polar = 3.14159265358979323846 * (double)stack / (double)GL_OBJ_STACKS;
	const float y = (float)-cos(polar);
	const float ring = (float)sin(polar);
	const float sign = outside ? 1.0f : -1.0f;
	float x, z;

	glObjRingDirection(slice, &x, &z);
	x *= ring;
	z *= ring;
	glNormal3f(sign * x, sign * y, sign * z);
	if (textured)
		glTexCoord2f((float)slice / (float)GL_OBJ_SLICES, (float)stack / (float)GL_OBJ_STACKS);
	glVertex3f(radius * x, radius * y, radius * z);
}

void glObjSphere(float radius, int flags)
{
	const int outside = (flags & OUTSIDE) != 0;
	const int textured = (flags & TEXTURE_ON) != 0;
	const int enabledHere = glObjTextureBegin(flags);
	int stack, slice;

	for (stack = 0; stack < GL_OBJ_STACKS; stack++) {
		/* Upper point first winds counterclockwise from outside; the inside
		   view takes the lower point first. */
		const int first = outside ? stack + 1 : stack;
		const int second = outside ? stack : stack + 1;
		glBegin(GL_QUAD_STRIP);
		for (slice = 0; slice <= GL_OBJ_SLICES; slice++) {
			SpherePoint(radius, slice, first, outside, textured);
			SpherePoint(radius, slice, second, outside, textured);
		}
		glEnd();
	}
	glObjTextureEnd(enabledHere);
}
