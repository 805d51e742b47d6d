/* A program of the kind the README's build line builds: it draws the
   example scene once through the scene's perspective camera (Camera.per,
   which calls GLU) and prints how many pixels the drawing covered. The
   orthographic camera file is compiled and run too, as a program that
   offers both views would have it. The program is linked with libGL as the README
   says; run with libOSMesa preloaded, its GL calls go to OSMesa, whose
   context it creates through symbols looked up at run time (so the link
   line needs nothing beyond the README's). Exit 0 when at least a twentieth
   of the picture was drawn. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include "glObjExample.h"

#define SIZE 256

typedef void* (*CreateContext)(GLenum format, GLint depthBits, GLint stencilBits, GLint accumBits, void* share);
typedef GLboolean (*MakeCurrent)(void* context, void* buffer, GLenum type, GLsizei width, GLsizei height);

static void UsePerspectiveCamera(void) {
#include "Camera.per"
}

static void UseOrthographicCamera(void) {
#include "Camera.oth"
}

int main(void) {
    CreateContext create;
    MakeCurrent makeCurrent;
    /* The POSIX way to take a function from dlsym in ISO C. */
    *(void**)&create = dlsym(RTLD_DEFAULT, "OSMesaCreateContextExt");
    *(void**)&makeCurrent = dlsym(RTLD_DEFAULT, "OSMesaMakeCurrent");
    if (!create || !makeCurrent) {
        fprintf(stderr, "OSMesa is not loaded (LD_PRELOAD it)\n");
        return 2;
    }
    static GLubyte pixels[SIZE * SIZE * 4];
    void* context = create(0x1908 /* OSMESA_RGBA */, 24, 0, 0, NULL);
    if (!context || !makeCurrent(context, pixels, GL_UNSIGNED_BYTE, SIZE, SIZE)) {
        fprintf(stderr, "no OSMesa context\n");
        return 2;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glViewport(0, 0, SIZE, SIZE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    /* Each camera file sets both matrices afresh: the perspective one,
       run last, gives the view. */
    UseOrthographicCamera();
    UsePerspectiveCamera();
    glDrawExample();
    glFinish();
    long drawn = 0;
    for (long i = 0; i < SIZE * SIZE; ++i) {
        if (pixels[4 * i] || pixels[4 * i + 1] || pixels[4 * i + 2]) ++drawn;
    }
    printf("drawn %ld of %d pixels\n", drawn, SIZE * SIZE);
    return drawn >= SIZE * SIZE / 20 ? 0 : 1;
}
