/*
 * Draws two adjoining quads whose diffuse colour changes from vertex to vertex. OpenGL allows
 * glMaterialfv between glBegin and glEnd, and each vertex takes the material and normal current
 * when glVertex3f is called. Colour must therefore come before its vertex, and it shows only while
 * lighting is enabled.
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
		__m[0] = 0.00;	__m[1] = 0.00;	__m[2] = 1.00;	__m[3] = 1.00;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		glBegin( GL_QUADS );
			/* One normal serves the whole quad. It follows from the first three corners: (1, 0, 0)
			   x (0, 1, 2) = (0, -2, 1), which scales to (0, -0.89, 0.45). */
			glNormal3f( 0.00, -0.89, 0.45 );
			glVertex3f( 0.00, 0.00, 0.00 );
			__m[0] = 0.00;	__m[1] = 0.50;	__m[2] = 0.00;	__m[3] = 1.00;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glVertex3f( 1.00, 0.00, 0.00 );
			__m[0] = 1.00;	__m[1] = 1.00;	__m[2] = 1.00;	__m[3] = 1.00;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glVertex3f( 1.00, 1.00, 2.00 );
			__m[0] = 0.50;	__m[1] = 0.50;	__m[2] = 0.00;	__m[3] = 1.00;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glVertex3f( 0.00, 1.00, 1.00 );
			glNormal3f( 0.00, -0.71, 0.71 );
			/* The corner shared with the first quad gets the same green again, since the current
			   material is still that of the last vertex. Equal colours at both shared corners keep
			   the diffuse colour continuous across the edge. */
			__m[0] = 0.00;	__m[1] = 0.50;	__m[2] = 0.00;	__m[3] = 1.00;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glVertex3f( 1.00, 0.00, 0.00 );
			__m[0] = 0.00;	__m[1] = 1.00;	__m[2] = 0.00;	__m[3] = 1.00;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glVertex3f( 2.00, 0.00, 0.00 );
			__m[0] = 0.50;	__m[1] = 0.25;	__m[2] = 0.00;	__m[3] = 1.00;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glVertex3f( 2.00, 1.00, 1.00 );
			__m[0] = 1.00;	__m[1] = 1.00;	__m[2] = 1.00;	__m[3] = 1.00;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glVertex3f( 1.00, 1.00, 2.00 );
		glEnd();
	glPopMatrix();
	glPopAttrib();
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
