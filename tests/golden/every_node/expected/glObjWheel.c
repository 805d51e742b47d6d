/*
 * Draws a textured unit square from two triangles, the first blue and the second red, turned half
 * a circle about z. Pushes and pops keep the turn and materials from the caller, but the GL_CCW
 * setting comes before the push and remains.
 */
#include "glObjEvery.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawWheel	( void )
{
	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		glTextureImage();
		/* The corner (1,1,0) lands at about (-1,-1,0). */
		glRotatef( 179.9999, 0.0000, 0.0000, 1.0000 );
		__m[0] = 1.0000;	__m[1] = 0.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		glBegin( GL_TRIANGLES );
			glNormal3f( 0.0000, 1.0000, 0.0000 );
			__m[0] = 0.0000;	__m[1] = 0.0000;	__m[2] = 1.0000;	__m[3] = 1.0000;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glVertex3f( 0.0000, 0.0000, 0.0000 );
			glVertex3f( 1.0000, 0.0000, 0.0000 );
			glVertex3f( 1.0000, 1.0000, 0.0000 );
			/* Replaces the normal and colour for the second triangle only. */
			glNormal3f( 0.0000, 0.0000, 1.0000 );
			__m[0] = 1.0000;	__m[1] = 0.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glVertex3f( 0.0000, 0.0000, 0.0000 );
			glVertex3f( 1.0000, 1.0000, 0.0000 );
			glVertex3f( 0.0000, 1.0000, 0.0000 );
		glEnd();
		glDisable( GL_TEXTURE_2D );
	glPopMatrix();
	glPopAttrib();
}
