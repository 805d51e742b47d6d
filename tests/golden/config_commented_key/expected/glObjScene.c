#include "glObjScene.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawScene	( void )
{
	/* Setup some required defaults for rendering. */
	glColorMaterial( GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE );
	glEnable( GL_COLOR_MATERIAL );
	glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 25.6 );
	/* Setup some required defaults for rendering. */

	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
