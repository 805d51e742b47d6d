/*
 * Draws one half-transparent red cube, moved 0.125 along x. The move, the blending and the cube's
 * material lie between push and pop calls, so they end with the cube, while the shininess set
 * before the push stays in force.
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
		glTranslatef( 0.1250, 0.0000, 0.0000 );
		glEnable( GL_BLEND );
		glBlendFunc( GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA );
		__m[0] = 0.1000;	__m[1] = 0.1000;	__m[2] = 0.1000;	__m[3] = 0.5000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_AMBIENT, __m );
		/* With lighting on, the alpha used for blending is that of the diffuse material. At 0.5
		   the cube and what is behind it each give half of the final colour. */
		__m[0] = 1.0000;	__m[1] = 0.0000;	__m[2] = 0.0000;	__m[3] = 0.5000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		__m[0] = 0.0000;	__m[1] = 0.0000;	__m[2] = 0.2500;	__m[3] = 0.5000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_EMISSION, __m );
		__m[0] = 1.0000;	__m[1] = 1.0000;	__m[2] = 1.0000;	__m[3] = 0.5000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_SPECULAR, __m );
		glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 64.0000 );
		glObjCube( 2.0000, 2.0000, 2.0000, 0 );
		glDisable( GL_BLEND );
	glPopMatrix();
	glPopAttrib();
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
