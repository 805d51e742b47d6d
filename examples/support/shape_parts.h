/* Pieces shared by the shape routines; not part of the library's interface. */
#ifndef SHAPE_PARTS_H
#define SHAPE_PARTS_H

/* Segments around the axis of a sphere, cylinder or cone; rings of a sphere. */
#define GL_OBJ_SLICES 32
#define GL_OBJ_STACKS 16

/* The unit direction at step i of GL_OBJ_SLICES around y, in x and z: step 0
   points to -z (the texture seam) and the steps go counterclockwise seen
   from above; step GL_OBJ_SLICES lands exactly on step 0. */
void glObjRingDirection(int i, float *x, float *z);

/* Whether the part (TOP, BOTTOM or SIDES) is to be drawn under flags. */
int glObjHasPart(int flags, int part);

/* Draws a flat disk of the radius at height y facing up (facingUp 1) or
   down (0), with the texture cut as a circle from the middle of the image,
   reading upright from the front edge (+z). */
void glObjDisk(float radius, float y, int facingUp, int textured);

/* Enables 2D texturing for a shape drawn with TEXTURE_ON; returns the value
   to hand to glObjTextureEnd, which puts the previous state back. */
int glObjTextureBegin(int flags);

/* Disables 2D texturing again when glObjTextureBegin had enabled it. */
void glObjTextureEnd(int enabledHere);

#endif
