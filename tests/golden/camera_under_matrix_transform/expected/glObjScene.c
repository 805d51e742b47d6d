/*
 * Multiplies two matrices onto the stack, each inside its own push and pop, and then draws a cube
 * that neither of them affects. An outer push of attributes and matrix encloses all three steps,
 * so the cube is placed by the matrix that held on entry.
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
		glPushMatrix();

			__matrix[0] = 0.7071; __matrix[1] = 0.7071; __matrix[2] = 0.0000; __matrix[3] = 0.0000;
			__matrix[4] = -0.4082; __matrix[5] = 0.4082; __matrix[6] = 0.8165; __matrix[7] = 0.0000;
			__matrix[8] = 0.5774; __matrix[9] = -0.5774; __matrix[10] = 0.5774; __matrix[11] = 0.0000;
			__matrix[12] = 10.0000; __matrix[13] = -10.0000; __matrix[14] = 10.0000; __matrix[15] = 1.0000;
			glMultMatrixf( __matrix );

		glPopMatrix();
		glPushMatrix();

			/* Each group of four values is one column: the images of the x, y and z axes, then the
			   translation. The point (0, 1, 0) goes to (1, 2, 3 + 2) = (1, 2, 5). */
			__matrix[0] = 2.0000; __matrix[1] = 0.0000; __matrix[2] = 0.0000; __matrix[3] = 0.0000;
			__matrix[4] = 0.0000; __matrix[5] = 0.0000; __matrix[6] = 2.0000; __matrix[7] = 0.0000;
			__matrix[8] = 0.0000; __matrix[9] = -2.0000; __matrix[10] = 0.0000; __matrix[11] = 0.0000;
			__matrix[12] = 1.0000; __matrix[13] = 2.0000; __matrix[14] = 3.0000; __matrix[15] = 1.0000;
			glMultMatrixf( __matrix );

		glPopMatrix();
		glObjCube( 2.0000, 2.0000, 2.0000, 0 );
	glPopMatrix();
	glPopAttrib();
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
