/*
 * Draws three triangles by nesting saved OpenGL state two levels deep. Each level pushes the
 * attributes and then the matrix, and pops them in the opposite order, so colour and position
 * changes end with the level. The first two triangles are blue, and the last uses the diffuse
 * colour and matrix that held on entry.
 */
#include "glObjAnchor.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawAnchor	( void )
{
	/* Setup some required defaults for rendering. */
	glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 25.6 );
	/* Setup some required defaults for rendering. */

	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		__m[0] = 0.0000;	__m[1] = 0.0000;	__m[2] = 1.0000;	__m[3] = 1.0000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		glFrontFace( GL_CCW );
		glPushAttrib( GL_ALL_ATTRIB_BITS );
		glPushMatrix();
			__m[0] = 0.0000;	__m[1] = 0.0000;	__m[2] = 1.0000;	__m[3] = 1.0000;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glBegin( GL_TRIANGLES );
				glNormal3f( 0.0000, 0.0000, 1.0000 );
				glVertex3f( 0.0000, 0.0000, -1.0000 );
				glVertex3f( 1.0000, 0.0000, -1.0000 );
				glVertex3f( 1.0000, 1.0000, -1.0000 );
			glEnd();
		glPopMatrix();
		glPopAttrib();
		/* Coming after the inner pop, this moves just the next triangle: its corner (1, 1, 0)
		   lands at (4, 1, 0) before the caller's matrix applies. */
		glTranslatef( 3.0000, 0.0000, 0.0000 );
		glBegin( GL_TRIANGLES );
			glNormal3f( 0.0000, 0.0000, -1.0000 );
			glVertex3f( 0.0000, 0.0000, 0.0000 );
			glVertex3f( 1.0000, 1.0000, 0.0000 );
			glVertex3f( 1.0000, 0.0000, 0.0000 );
		glEnd();
	glPopMatrix();
	glPopAttrib();
	glBegin( GL_TRIANGLES );
		glNormal3f( 0.0000, 0.0000, 1.0000 );
		glVertex3f( 0.0000, 0.0000, 0.0000 );
		glVertex3f( 1.0000, 0.0000, 0.0000 );
		glVertex3f( 1.0000, 1.0000, 0.0000 );
	glEnd();
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
