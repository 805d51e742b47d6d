/*
 * Draws three groups of line strips: a closed red outline, two blended segments with a colour at
 * each vertex, and one segment that has only a normal. The first two turn lighting off so that
 * glColor4f decides the colour. Attribute and matrix pushes bracket the groups, so neither
 * materials nor enables leak from one to the next.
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
	/* The attribute stack does not hold the matrices themselves, hence the separate glPushMatrix.
	   Each push needs its pop below. */
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		__m[0] = 0.00;	__m[1] = 0.00;	__m[2] = 0.00;	__m[3] = 1.00;
		glMaterialfv( GL_FRONT_AND_BACK, GL_AMBIENT, __m );
		__m[0] = 1.00;	__m[1] = 0.00;	__m[2] = 0.00;	__m[3] = 1.00;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		glDisable( GL_LIGHTING );
		glPolygonMode( GL_FRONT_AND_BACK, GL_LINE );
		glColor4f( 1.00, 0.00, 0.00, 1.00 );
		glBegin( GL_LINE_STRIP );
			glVertex3f( 0.00, 0.00, 0.00 );
			glVertex3f( 1.00, 0.00, 0.00 );
			glVertex3f( 1.00, 1.00, 0.00 );
			glVertex3f( 0.00, 1.00, 0.00 );
			/* A line strip does not close itself, so the first corner is repeated to draw the
			   fourth side. */
			glVertex3f( 0.00, 0.00, 0.00 );
		glEnd();
		glPolygonMode( GL_FRONT_AND_BACK, GL_FILL );
		glEnable( GL_LIGHTING );
		glDisable( GL_LIGHTING );
		glEnable( GL_BLEND );
		glBlendFunc( GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA );
		glPolygonMode( GL_FRONT_AND_BACK, GL_LINE );
		glBegin( GL_LINE_STRIP );
			glColor4f( 1.00, 0.00, 0.00, 1.00 );
			glVertex3f( 0.00, 0.00, 0.00 );
			/* With this blend function, an alpha of 0.50 mixes half green with half background:
			   over black it gives (0, 0.5, 0). */
			glColor4f( 0.00, 1.00, 0.00, 0.50 );
			glVertex3f( 1.00, 1.00, 0.00 );
		glEnd();
		glBegin( GL_LINE_STRIP );
			glColor4f( 0.00, 0.00, 1.00, 1.00 );
			glVertex3f( 1.00, 0.00, 0.00 );
			glColor4f( 1.00, 0.00, 0.00, 1.00 );
			glVertex3f( 0.00, 1.00, 0.00 );
		glEnd();
		glPolygonMode( GL_FRONT_AND_BACK, GL_FILL );
		glEnable( GL_LIGHTING );
		glDisable( GL_BLEND );
	glPopMatrix();
	/* Puts back the caller's lighting, blending, colour and materials, whatever the enables just
	   above have set. */
	glPopAttrib();
	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		glPolygonMode( GL_FRONT_AND_BACK, GL_LINE );
		/* No colour or material is set in this group, so it uses those in force on entry. */
		glNormal3f( 0.00, 0.00, 1.00 );
		glBegin( GL_LINE_STRIP );
			glVertex3f( 0.00, 0.00, 1.00 );
			glVertex3f( 1.00, 0.00, 1.00 );
		glEnd();
		glPolygonMode( GL_FRONT_AND_BACK, GL_FILL );
	glPopMatrix();
	glPopAttrib();
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
