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
		glTranslatef( 0.0000, 0.0000, -10.0000 );
		glFrontFace( GL_CCW );
		glPushAttrib( GL_ALL_ATTRIB_BITS );
		glPushMatrix();
			glRotatef( 90.0000, 0.0000, 0.0000, 1.0000 );
			glTranslatef( 1.0000, 0.0000, 0.0000 );
		glPopMatrix();
		glPopAttrib();
		glRotatef( 90.0000, 0.0000, 1.0000, 0.0000 );
		glObjSphere( 1.0000, OUTSIDE );
	glPopMatrix();
	glPopAttrib();
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
