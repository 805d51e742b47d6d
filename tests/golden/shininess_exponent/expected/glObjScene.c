/*
 * Draws a sphere and then three triangles, changing only the specular exponent between them. Each
 * shape sits in its own attribute and matrix push, so its exponent is dropped at the pop and the
 * 25.6 set at the start is current again.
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
		/* A quarter of 128, the largest exponent GL accepts. */
		glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 32.00 );
		glObjSphere( 1.00, OUTSIDE );
	glPopMatrix();
	glPopAttrib();
	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		/* Set before glBegin, this covers the first triangle only. */
		glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 64.00 );
		glBegin( GL_TRIANGLES );
			glNormal3f( 0.00, 0.00, 1.00 );
			glVertex3f( 0.00, 0.00, 0.00 );
			glVertex3f( 1.00, 0.00, 0.00 );
			glVertex3f( 1.00, 1.00, 0.00 );
			glNormal3f( 0.00, 0.00, 1.00 );
			/* glMaterialf is allowed between glBegin and glEnd; it must precede the vertices it is
			   meant for. */
			glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 128.00 );
			glVertex3f( 0.00, 0.00, 0.00 );
			glVertex3f( 1.00, 1.00, 0.00 );
			glVertex3f( 0.00, 1.00, 0.00 );
			glNormal3f( 0.00, 0.00, 1.00 );
			glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 0.00 );
			glVertex3f( 0.00, 0.00, 0.00 );
			glVertex3f( 1.00, 0.00, 0.00 );
			glVertex3f( 0.00, 1.00, 0.00 );
		glEnd();
	glPopMatrix();
	glPopAttrib();
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
