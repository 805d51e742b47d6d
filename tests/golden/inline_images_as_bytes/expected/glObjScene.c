/*
 * Draws five shapes in turn, each with its own texture: a cube, a flat square, a sphere, a
 * cylinder and a cone. Every shape follows the same path: save state, set the texture, draw,
 * switch texturing off, restore. The texture function has to run before its shape.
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
		glTextureImage();
		glMatrixMode( GL_TEXTURE );
		/* Turns the texture a quarter circle about its centre, the last call acting first. The
		   coordinate (1,0) becomes (0.5,-0.5), then (0.5,0.5), then (1,1). */
		glTranslatef( 0.5000, 0.5000, 0.0 );
		glRotatef( 90.0002, 0.0, 0.0, 1.0 );
		glTranslatef( -0.5000, -0.5000, 0.0 );
		/* Needed before glPopMatrix, which would otherwise pop the texture stack. */
		glMatrixMode( GL_MODELVIEW );
		glObjCube( 2.0000, 2.0000, 2.0000, TEXTURE_ON );
		glDisable( GL_TEXTURE_2D );
	glPopMatrix();
	glPopAttrib();
	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		glTextureImage_A();
		glBegin( GL_QUADS );
			glNormal3f( 0.0000, 0.0000, 1.0000 );
					/* Coordinates equal the vertex x and y, so the square spans the unit range in
					   both directions. */
					glTexCoord2f( 0.0000, 0.0000 );
			glVertex3f( 0.0000, 0.0000, 0.0000 );
					glTexCoord2f( 1.0000, 0.0000 );
			glVertex3f( 1.0000, 0.0000, 0.0000 );
					glTexCoord2f( 1.0000, 1.0000 );
			glVertex3f( 1.0000, 1.0000, 0.0000 );
					glTexCoord2f( 0.0000, 1.0000 );
			glVertex3f( 0.0000, 1.0000, 0.0000 );
		glEnd();
		glDisable( GL_TEXTURE_2D );
	glPopMatrix();
	glPopAttrib();
	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		glTextureImage_B();
		glObjSphere( 1.0000, (OUTSIDE|TEXTURE_ON) );
		glDisable( GL_TEXTURE_2D );
	glPopMatrix();
	glPopAttrib();
	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		glTextureImage_C();
		glObjCylinder( 1.0000, 2.0000, (ALL|TEXTURE_ON) );
		glDisable( GL_TEXTURE_2D );
	glPopMatrix();
	glPopAttrib();
	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		glTextureImage_D();
		glObjCone( 1.0000, 2.0000, (ALL|TEXTURE_ON) );
		glDisable( GL_TEXTURE_2D );
	glPopMatrix();
	glPopAttrib();
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
