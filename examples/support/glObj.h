/*===========================================================================*/
/* glObj.h: the four VRML primitive shapes, drawn with OpenGL 1.x calls.     */
/*===========================================================================*/
/* Every shape is centred on the origin, as in VRML 1.0: the cube spans      */
/* width x height x depth; the cylinder and the cone stand along y with      */
/* their height h split evenly around the origin (the cone's base circle at  */
/* y = -h/2, its apex at y = +h/2). Faces are wound counterclockwise seen    */
/* from outside and every normal points out (the sphere's only with          */
/* OUTSIDE). A shape draws with the material and matrices in force and       */
/* leaves every OpenGL switch as it found it.                                */
/*===========================================================================*/
#ifndef GL_OBJ_H
#define GL_OBJ_H

#ifdef __cplusplus
extern "C" {
#endif

/* Parts of a cylinder or cone, combined with "|". ALL draws every part
   whatever else is given; without it only the named parts are drawn. */
#define ALL        0x01
#define TOP        0x02
#define BOTTOM     0x04
#define SIDES      0x08

/* Drawing options, combined with the parts. OUTSIDE: the sphere is seen from
   outside (without it, from inside: normals and winding turned inwards).
   TEXTURE_ON: texture coordinates are given as VRML 1.0 maps a texture onto
   the shape, and 2D texturing is enabled while the shape draws. */
#define OUTSIDE    0x10
#define TEXTURE_ON 0x20

/* Draws a box of width (x), height (y) and depth (z); flags: TEXTURE_ON puts
   the whole texture on each face, upright on the four sides. */
void glObjCube(float width, float height, float depth, int flags);

/* Draws a sphere of the radius; flags: OUTSIDE, TEXTURE_ON (the texture
   wraps once around, counterclockwise seen from above, its seam at -z). */
void glObjSphere(float radius, int flags);

/* Draws a cylinder of the radius and height; flags: the parts (ALL, TOP,
   BOTTOM, SIDES) and TEXTURE_ON. */
void glObjCylinder(float radius, float height, int flags);

/* Draws a cone of the base radius and height; flags: the parts (ALL,
   BOTTOM, SIDES; TOP has nothing to draw) and TEXTURE_ON. */
void glObjCone(float bottomRadius, float height, int flags);

#ifdef __cplusplus
}
#endif

#endif
