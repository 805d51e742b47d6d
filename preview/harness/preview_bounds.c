#include <stdlib.h>

#include "preview_harness.h"

/* The first feedback pass looks this far out on every axis; whatever lies
   beyond is left out of the framing. */
#define FIRST_REACH 1.0e6
/* Feedback storage starts at this many numbers and doubles up to the last. */
#define FEEDBACK_START (1 << 16)
#define FEEDBACK_LIMIT (1 << 26)

static void EmptyBox(PreviewBox *box)
{
	int axis;

	for (axis = 0; axis < 3; axis++) {
		box->min[axis] = 1.0;
		box->max[axis] = -1.0;
	}
}

/* Draws the scene in feedback mode with an orthographic view of exactly
   `view` (mirrored in x when `mirrored`), face culling off, modelview and
   texture matrices at identity, and the scene's state changes undone
   afterwards. Returns the numbers written, or -1 when even the largest
   buffer overflows. */
static GLint DrawInFeedback(const PreviewBox *view, int mirrored, GLfloat **buffer)
{
	GLint size, written = -1;

	for (size = FEEDBACK_START; size <= FEEDBACK_LIMIT && written < 0; size *= 2) {
		free(*buffer);
		*buffer = (GLfloat *)malloc((size_t)size * sizeof(GLfloat));
		if (!*buffer)
			return -1;
		glPushAttrib(GL_ALL_ATTRIB_BITS);
		glDisable(GL_CULL_FACE);
		glMatrixMode(GL_TEXTURE);
		glLoadIdentity();
		glMatrixMode(GL_PROJECTION);
		glLoadIdentity();
		if (mirrored)
			glOrtho(view->max[0], view->min[0], view->min[1], view->max[1], -view->max[2], -view->min[2]);
		else
			glOrtho(view->min[0], view->max[0], view->min[1], view->max[1], -view->max[2], -view->min[2]);
		glMatrixMode(GL_MODELVIEW);
		glLoadIdentity();
		glFeedbackBuffer(size, GL_3D, *buffer);
		glRenderMode(GL_FEEDBACK);
		PreviewDrawScene();
		written = glRenderMode(GL_RENDER);
		glMatrixMode(GL_MODELVIEW);
		glPopAttrib();
	}
	return written;
}

/* Adds one feedback vertex (window x, y and depth) to box, undoing the
   orthographic mapping of `view` onto the viewport. */
static void AddVertex(const GLfloat *v, const PreviewBox *view, int mirrored, const GLint viewport[4], PreviewBox *box)
{
	const double across = ((double)v[0] - viewport[0]) / viewport[2] * (view->max[0] - view->min[0]);
	double p[3];
	int axis;

	p[0] = mirrored ? view->max[0] - across : view->min[0] + across;
	p[1] = view->min[1] + ((double)v[1] - viewport[1]) / viewport[3] * (view->max[1] - view->min[1]);
	p[2] = view->max[2] - (double)v[2] * (view->max[2] - view->min[2]);
	for (axis = 0; axis < 3; axis++) {
		if (box->min[axis] > box->max[axis]) {
			box->min[axis] = box->max[axis] = p[axis];
		} else {
			if (p[axis] < box->min[axis]) box->min[axis] = p[axis];
			if (p[axis] > box->max[axis]) box->max[axis] = p[axis];
		}
	}
}

/* Walks the feedback tokens and adds every vertex they carry. */
static void CollectVertices(const GLfloat *data, GLint count, const PreviewBox *view, int mirrored, PreviewBox *box)
{
	GLint viewport[4], at = 0, vertices, i;

	glGetIntegerv(GL_VIEWPORT, viewport);
	while (at < count) {
		const GLint token = (GLint)data[at++];
		switch (token) {
		case GL_POINT_TOKEN: case GL_BITMAP_TOKEN: case GL_DRAW_PIXEL_TOKEN: case GL_COPY_PIXEL_TOKEN:
			vertices = 1;
			break;
		case GL_LINE_TOKEN: case GL_LINE_RESET_TOKEN:
			vertices = 2;
			break;
		case GL_POLYGON_TOKEN:
			vertices = at < count ? (GLint)data[at++] : 0;
			break;
		case GL_PASS_THROUGH_TOKEN:
			at++;
			continue;
		default:
			return;
		}
		for (i = 0; i < vertices && at + 3 <= count; i++, at += 3)
			AddVertex(data + at, view, mirrored, viewport, box);
	}
}

/* Feedback passes through `view`; 0 when nothing was found. A scene that
   culls faces of its own is drawn mirrored too: a face culled in one pass
   winds the other way in the other. */
static int BoundsWithin(const PreviewBox *view, PreviewBox *box, GLfloat **buffer)
{
	int mirrored;

	EmptyBox(box);
	for (mirrored = 0; mirrored <= previewSceneCulls; mirrored++) {
		const GLint written = DrawInFeedback(view, mirrored, buffer);
		if (written > 0)
			CollectVertices(*buffer, written, view, mirrored, box);
	}
	return box->min[0] <= box->max[0];
}

int PreviewSceneBounds(PreviewBox *box)
{
	PreviewBox view, rough;
	GLfloat *buffer = NULL;
	double largest = 0.0;
	int axis, found;

	for (axis = 0; axis < 3; axis++) {
		view.min[axis] = -FIRST_REACH;
		view.max[axis] = FIRST_REACH;
	}
	found = BoundsWithin(&view, &rough, &buffer);
	if (found) {
		/* The wide pass is only as exact as a float at its reach: look again
		   through a box just around what it found. */
		for (axis = 0; axis < 3; axis++)
			if (rough.max[axis] - rough.min[axis] > largest)
				largest = rough.max[axis] - rough.min[axis];
		for (axis = 0; axis < 3; axis++) {
			const double margin = 0.05 * largest + 1.0e-6 * FIRST_REACH;
			view.min[axis] = rough.min[axis] - margin;
			view.max[axis] = rough.max[axis] + margin;
		}
		found = BoundsWithin(&view, box, &buffer);
	}
	free(buffer);
	return found;
}
