#include <GL/gl.h>

#include "glObj.h"
#include "shape_parts.h"

/* Corner signs of the six faces, counterclockwise from outside, starting at
   the corner that takes texture coordinate (0, 0); then the face's normal.
   The four sides show the texture upright; the top reads upright when tilted
   towards the viewer, the bottom when tilted away. */
static const float kFaces[6][5][3] = {
	{ { -1, -1,  1 }, {  1, -1,  1 }, {  1,  1,  1 }, { -1,  1,  1 }, {  0,  0,  1 } },
	{ {  1, -1, -1 }, { -1, -1, -1 }, { -1,  1, -1 }, {  1,  1, -1 }, {  0,  0, -1 } },
	{ { -1, -1, -1 }, { -1, -1,  1 }, { -1,  1,  1 }, { -1,  1, -1 }, { -1,  0,  0 } },
	{ {  1, -1,  1 }, {  1, -1, -1 }, {  1,  1, -1 }, {  1,  1,  1 }, {  1,  0,  0 } },
	{ { -1,  1,  1 }, {  1,  1,  1 }, {  1,  1, -1 }, { -1,  1, -1 }, {  0,  1,  0 } },
	{ { -1, -1, -1 }, {  1, -1, -1 }, {  1, -1,  1 }, { -1, -1,  1 }, {  0, -1,  0 } },
};

static const float kTexCorner[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };

void glObjCube(float width, float height, float depth, int flags)
{
	const float a = width * 0.5f, b = height * 0.5f, c = depth * 0.5f;
	const int textured = flags & TEXTURE_ON;
	const int enabledHere = glObjTextureBegin(flags);
	int face, corner;

	glBegin(GL_QUADS);
	for (face = 0; face < 6; face++) {
		const float *normal = kFaces[face][4];
		glNormal3f(normal[0], normal[1], normal[2]);
		for (corner = 0; corner < 4; corner++) {
			const float *sign = kFaces[face][corner];
			if (textured)
				glTexCoord2f(kTexCorner[corner][0], kTexCorner[corner][1]);
			glVertex3f(sign[0] * a, sign[1] * b, sign[2] * c);
		}
	}
	glEnd();
	glObjTextureEnd(enabledHere);
}
