/*
 * Draws a red unit square in the plane z = 0, restoring the caller's attributes and matrix
 * afterwards.
 */
#include "glObjSwitch.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawSquare	( void )
{
	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		__m[0] = 1.0000;	__m[1] = 0.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		glBegin( GL_QUADS );
			glNormal3f( 0.0000, 0.0000, 1.0000 );
			/* Counterclockwise as seen from +z, which agrees with both the normal and GL_CCW. */
			glVertex3f( 0.0000, 0.0000, 0.0000 );
			glVertex3f( 1.0000, 0.0000, 0.0000 );
			glVertex3f( 1.0000, 1.0000, 0.0000 );
			glVertex3f( 0.0000, 1.0000, 0.0000 );
		glEnd();
	glPopMatrix();
	glPopAttrib();
}
