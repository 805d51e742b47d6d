/*
 * Draws a sphere and a cube blended over what is already in the frame, each with its own alpha.
 * Blending is switched on and off inside each attribute push, and __m is refilled for every
 * material call, which works because glMaterialfv copies the values.
 */
#include "glObjScene.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawScene	( void )
{
	/* Setup some required defaults for rendering. */
	glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 25.6 );
	/* Setup some required defaults for rendering. */

	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		glEnable( GL_BLEND );
		glBlendFunc( GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA );
		/* Alpha 0.50 mixes half of the sphere's colour with half of what lies behind it. */
		__m[0] = 0.80;	__m[1] = 0.80;	__m[2] = 0.80;	__m[3] = 0.50;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		glObjSphere( 1.00, OUTSIDE );
		glDisable( GL_BLEND );
	glPopMatrix();
	glPopAttrib();
	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		glEnable( GL_BLEND );
		glBlendFunc( GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA );
		__m[0] = 0.00;	__m[1] = 0.00;	__m[2] = 1.00;	__m[3] = 0.75;
		glMaterialfv( GL_FRONT_AND_BACK, GL_AMBIENT, __m );
		/* With lighting on, a vertex takes its alpha from the diffuse colour alone, so this 0.75
		   sets the blend: 0.75 cube, 0.25 background. */
		__m[0] = 0.80;	__m[1] = 0.80;	__m[2] = 0.80;	__m[3] = 0.75;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		__m[0] = 0.20;	__m[1] = 0.00;	__m[2] = 0.00;	__m[3] = 0.75;
		glMaterialfv( GL_FRONT_AND_BACK, GL_EMISSION, __m );
		glObjCube( 2.00, 2.00, 2.00, 0 );
		glDisable( GL_BLEND );
	glPopMatrix();
	glPopAttrib();
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
