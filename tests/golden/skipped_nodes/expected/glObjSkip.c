#include "glObjSkip.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawSkip	( void )
{
	/* Setup some required defaults for rendering. */
	glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 25.6 );
	/* Setup some required defaults for rendering. */

	switch( 0 )
	{
		case 0:
			glFrontFace( GL_CCW );
			glPushAttrib( GL_ALL_ATTRIB_BITS );
			glPushMatrix();
				glObjCube( 2.0000, 2.0000, 2.0000, 0 );
			glPopMatrix();
			glPopAttrib();
			break;

		case 1:
			glObjCube( 2.0000, 2.0000, 2.0000, 0 );
			break;

		default:
				break;
	} /* End switch(); */
	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		glFrontFace( GL_CCW );
		glPushAttrib( GL_ALL_ATTRIB_BITS );
		glPushMatrix();
			glObjSphere( 1.0000, OUTSIDE );
		glPopMatrix();
		glPopAttrib();
	glPopMatrix();
	glPopAttrib();
	glObjCube( 2.0000, 4.0000, 2.0000, 0 );
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
