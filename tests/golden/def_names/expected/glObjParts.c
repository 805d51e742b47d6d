#include "glObjParts.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawParts	( void )
{
	/* Setup some required defaults for rendering. */
	glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 25.6 );
	/* Setup some required defaults for rendering. */

	glDrawMy_part();
	glDrawParts_A();
	glDrawMy_part();
	glDrawParts_A();
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
