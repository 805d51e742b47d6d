/* Usage: <renderer> WIDTH HEIGHT OUT.png. Draws the scene once, off screen,
   and writes the picture. Exit code 0 on success, 1 otherwise. */
#include <GL/osmesa.h>
#include <stdio.h>
#include <stdlib.h>

#include "preview_harness.h"

/* Depth test that keeps lines drawn over their faces, one side lit unless
   the scene's ShapeHints say both sides show, normals kept unit under scaling,
   texture rows read unpadded as LoadBitmapFile hands them over, and a white
   headlight when the scene brings no light of its own. */
static void SetUpRendering(void)
{
	static const GLfloat headlight[4] = { 0.0f, 0.0f, 1.0f, 0.0f };
	static const GLfloat white[4] = { 1.0f, 1.0f, 1.0f, 1.0f };

	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	glEnable(GL_DEPTH_TEST);
	glDepthFunc(GL_LEQUAL);
	glEnable(GL_LIGHTING);
	glEnable(GL_NORMALIZE);
	glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, previewTwoSidedLighting ? GL_TRUE : GL_FALSE);
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	GLint lights = 8;

	if (!previewSceneHasLights) {
		/* The last light: the scene numbers its own from GL_LIGHT0 up, and
		   may still switch those off. */
		glGetIntegerv(GL_MAX_LIGHTS, &lights);
		glMatrixMode(GL_MODELVIEW);
		glLoadIdentity();
		glLightfv((GLenum)(GL_LIGHT0 + lights - 1), GL_POSITION, headlight);
		glLightfv((GLenum)(GL_LIGHT0 + lights - 1), GL_DIFFUSE, white);
		glLightfv((GLenum)(GL_LIGHT0 + lights - 1), GL_SPECULAR, white);
		glEnable((GLenum)(GL_LIGHT0 + lights - 1));
	}
}

/* Draws the scene into the current context and reads it back as RGB. */
static unsigned char *Render(int width, int height)
{
	PreviewBox box;
	const int hasBox = PreviewSceneBounds(&box);
	unsigned char *rgb = (unsigned char *)malloc((size_t)width * (size_t)height * 3);

	if (!rgb)
		return NULL;
	SetUpRendering();
	PreviewSetUpView(width, height, &box, hasBox);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	PreviewDrawScene();
	glFinish();
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
	return rgb;
}

int main(int argc, char **argv)
{
	OSMesaContext context;
	void *frame;
	unsigned char *rgb;
	int width, height, status;

	if (argc != 4 || (width = atoi(argv[1])) <= 0 || (height = atoi(argv[2])) <= 0) {
		fprintf(stderr, "usage: %s WIDTH HEIGHT OUT.png\n", argv[0]);
		return 1;
	}
	context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, NULL);
	frame = malloc((size_t)width * (size_t)height * 4);
	if (!context || !frame || !OSMesaMakeCurrent(context, frame, GL_UNSIGNED_BYTE, width, height)) {
		fprintf(stderr, "cannot set up an off-screen OpenGL context of %d x %d\n", width, height);
		return 1;
	}
	glViewport(0, 0, width, height);
	rgb = Render(width, height);
	status = rgb ? PreviewWritePng(argv[3], rgb, width, height) : 1;
	if (!rgb)
		fprintf(stderr, "out of memory for a %d x %d picture\n", width, height);
	free(rgb);
	OSMesaDestroyContext(context);
	free(frame);
	return status;
}
