#include "glScene.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	drawScene	( void )
{
	/* Setup some required defaults for rendering. */
	glColorMaterial( GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE );
	glEnable( GL_COLOR_MATERIAL );
	glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 25.6 );
	/* Setup some required defaults for rendering. */

	glEnable( GL_BLEND );
	glBlendFunc( GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA );
	glColor4f( 1.000, 0.000, 0.000, 0.750 );
	__m[0] = 0.000;	__m[1] = 0.000;	__m[2] = 1.000;	__m[3] = 0.750;
	glMaterialfv( GL_FRONT_AND_BACK, GL_EMISSION, __m );
	glObjCube( 1.000, 2.000, 2.000, 0 );
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
