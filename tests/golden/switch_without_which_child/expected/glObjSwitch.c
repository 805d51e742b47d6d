/*
 * Selects no child in either switch, then moves the origin and calls glDrawRed and glDrawSquare
 * directly, all within one attribute and matrix push.
 */
#include "glObjSwitch.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawSwitch	( void )
{
	/* Setup some required defaults for rendering. */
	glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 25.6 );
	/* Setup some required defaults for rendering. */

	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		/* -1 matches no case, so neither child is drawn here. */
		switch( -1 )
		{
			case 0:
				glDrawRed();
				break;

			case 1:
				glDrawSquare();
				break;

			default:
					break;
		} /* End switch(); */

		__matrix[0] = 1.0000; __matrix[1] = 0.0000; __matrix[2] = 0.0000; __matrix[3] = 0.0000;
		__matrix[4] = 0.0000; __matrix[5] = 1.0000; __matrix[6] = 0.0000; __matrix[7] = 0.0000;
		__matrix[8] = 0.0000; __matrix[9] = 0.0000; __matrix[10] = 1.0000; __matrix[11] = 0.0000;
		/* GL matrices are column-major: elements 12 to 14 hold the translation, here 2 along x. */
		__matrix[12] = 2.0000; __matrix[13] = 0.0000; __matrix[14] = 0.0000; __matrix[15] = 1.0000;
		glMultMatrixf( __matrix );

		/* The red set here lasts until the glPopAttrib below. */
		glDrawRed();
		glDrawSquare();
		switch( -1 )
		{
			case 0:
			default:
					break;
		} /* End switch(); */
	glPopMatrix();
	glPopAttrib();
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
