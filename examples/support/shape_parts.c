#include "shape_parts.h"

#include <GL/gl.h>
#include <math.h>

#include "glObj.h"

void glObjRingDirection(int i, float *x, float *z)
{
	double angle;

	if (i % GL_OBJ_SLICES == 0) {
		*x = 0.0f;
		*z = -1.0f;
		return;
	}
	angle = 2.0 * 3.14159265358979323846 * (double)i / (double)GL_OBJ_SLICES;
	*x = (float)-sin(angle);
	*z = (float)-cos(angle);
}

int glObjHasPart(int flags, int part)
{
	return (flags & ALL) || (flags & part);
}

void glObjDisk(float radius, float y, int facingUp, int textured)
{
	/* Seen from above the ring steps go counterclockwise; from below the
	   disk takes them in the opposite order. Its texture is the top's image
	   for a top disk; a bottom disk, tilted away, turns the image over in t. */
	const float tSign = facingUp ? -1.0f : 1.0f;
	int i;

	glBegin(GL_TRIANGLE_FAN);
	glNormal3f(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
	if (textured)
		glTexCoord2f(0.5f, 0.5f);
	glVertex3f(0.0f, y, 0.0f);
	for (i = 0; i <= GL_OBJ_SLICES; i++) {
		const int step = facingUp ? i : GL_OBJ_SLICES - i;
		float x, z;
		glObjRingDirection(step, &x, &z);
		if (textured)
			glTexCoord2f(0.5f + 0.5f * x, 0.5f + tSign * 0.5f * z);
		glVertex3f(radius * x, y, radius * z);
	}
	glEnd();
}

int glObjTextureBegin(int flags)
{
	if (!(flags & TEXTURE_ON) || glIsEnabled(GL_TEXTURE_2D))
		return 0;
	glEnable(GL_TEXTURE_2D);
	return 1;
}

void glObjTextureEnd(int enabledHere)
{
	if (enabledHere)
		glDisable(GL_TEXTURE_2D);
}
