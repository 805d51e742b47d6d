/*
 * Draws three triangles while saving matrices but no attributes. The nested pushes keep the shift
 * by 3 in x away from the last triangle, yet the blue diffuse colour set on the way is still
 * current for it and after the function returns.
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

	glPushMatrix();
		__m[0] = 0.0000;	__m[1] = 0.0000;	__m[2] = 1.0000;	__m[3] = 1.0000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		glPushMatrix();
			glBegin( GL_TRIANGLES );
				glNormal3f( 0.0000, 0.0000, 1.0000 );
				glVertex3f( 0.0000, 0.0000, -1.0000 );
				glVertex3f( 1.0000, 0.0000, -1.0000 );
				glVertex3f( 1.0000, 1.0000, -1.0000 );
			glEnd();
		glPopMatrix();
		glTranslatef( 3.0000, 0.0000, 0.0000 );
		glBegin( GL_TRIANGLES );
			glNormal3f( 0.0000, 0.0000, -1.0000 );
			glVertex3f( 0.0000, 0.0000, 0.0000 );
			glVertex3f( 1.0000, 1.0000, 0.0000 );
			glVertex3f( 1.0000, 0.0000, 0.0000 );
		glEnd();
	/* Takes back the shift, so the corner (1, 0, 0) below is drawn at x 1 again and not at 4. */
	glPopMatrix();
	glBegin( GL_TRIANGLES );
		glNormal3f( 0.0000, 0.0000, 1.0000 );
		glVertex3f( 0.0000, 0.0000, 0.0000 );
		glVertex3f( 1.0000, 0.0000, 0.0000 );
		glVertex3f( 1.0000, 1.0000, 0.0000 );
	glEnd();
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
