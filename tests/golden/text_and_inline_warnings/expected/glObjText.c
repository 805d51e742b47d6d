#include "glObjText.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawText	( void )
{
	/* Setup some required defaults for rendering. */
	glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 25.6 );
	/* Setup some required defaults for rendering. */

	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
	glPopMatrix();
	glPopAttrib();
	switch( 1 )
	{
		case 0:
			break;

		case 1:
			glObjCube( 2.0000, 2.0000, 2.0000, 0 );
			break;

		default:
				break;
	} /* End switch(); */
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
