/*
 * Draws one of several alternative shapes through a switch on the constant 0, so a call draws the
 * quad of the first case. The other cases hold a triangle, an unlit line strip and an empty level.
 * The texture and front-face settings after the switch apply whichever case is chosen.
 */
#include "glObjLod.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawLod	( void )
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
				/* Moves the quad one unit back: corner (1, 1, 0) lands at (1, 1, -1). The matrix
				   pop below undoes the move. */
				glTranslatef( 0.0000, 0.0000, -1.0000 );
				glBegin( GL_QUADS );
					/* The corners run counterclockwise seen from +z, which agrees with this normal
					   and with GL_CCW. */
					glNormal3f( 0.0000, 0.0000, 1.0000 );
					glVertex3f( 0.0000, 0.0000, 0.0000 );
					glVertex3f( 1.0000, 0.0000, 0.0000 );
					glVertex3f( 1.0000, 1.0000, 0.0000 );
					glVertex3f( 0.0000, 1.0000, 0.0000 );
				glEnd();
			glPopMatrix();
			glPopAttrib();
			break;

		case 1:
			glBegin( GL_TRIANGLES );
				glNormal3f( 0.0000, 0.0000, 1.0000 );
				glVertex3f( 0.0000, 0.0000, 0.0000 );
				glVertex3f( 1.0000, 0.0000, 0.0000 );
				glVertex3f( 1.0000, 1.0000, 0.0000 );
			glEnd();
			break;

		case 2:
			glDisable( GL_LIGHTING );
			glPolygonMode( GL_FRONT_AND_BACK, GL_LINE );
			glColor4f( 0.8000, 0.8000, 0.8000, 1.0000 );
			glBegin( GL_LINE_STRIP );
				glVertex3f( 0.0000, 0.0000, 0.0000 );
				glVertex3f( 1.0000, 0.0000, 0.0000 );
				glVertex3f( 1.0000, 1.0000, 0.0000 );
			glEnd();
			glPolygonMode( GL_FRONT_AND_BACK, GL_FILL );
			glEnable( GL_LIGHTING );
			break;

		case 3:
			break;

		default:
				break;
	} /* End switch(); */
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
