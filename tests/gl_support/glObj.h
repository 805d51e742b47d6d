/* Test-only stand-in for the support library's shape header: the four shape
   routines the generated code calls and the flags it combines with "|". */
#ifndef KESTREL_TEST_GL_OBJ_H
#define KESTREL_TEST_GL_OBJ_H

#ifdef __cplusplus
extern "C" {
#endif

/* Parts of a cylinder or cone. */
#define SIDES      0x01
#define TOP        0x02
#define BOTTOM     0x04
#define ALL        (SIDES | TOP | BOTTOM)
/* Drawing options. */
#define OUTSIDE    0x10
#define TEXTURE_ON 0x20

/* A box centred on the origin. */
void glObjCube(float width, float height, float depth, int flags);
/* A sphere centred on the origin. */
void glObjSphere(float radius, int flags);
/* A cylinder along y, centred on the origin. */
void glObjCylinder(float radius, float height, int flags);
/* A cone along y, centred on the origin, apex up. */
void glObjCone(float bottomRadius, float height, int flags);

#ifdef __cplusplus
}
#endif

#endif
