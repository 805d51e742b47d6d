/*===========================================================================*/
#ifndef _Scene_INC
	#define _Scene_INC

	/*===========================================================================*/
	/* Includes.                                                                 */
	/*===========================================================================*/
	#include <GL/gl.h>
	#include "glUtils.h"
	#include "glObj.h"
	/*===========================================================================*/
	/* Magic numbers.                                                            */
	/*===========================================================================*/
	#define	FIRST_LIGHT			GL_LIGHT0
	/*===========================================================================*/
	/* Global variables.                                                         */
	/*===========================================================================*/
	static	GLfloat	_V[3];			/* Global vector storage. */
	/* Static storage in a header gives each .c file that includes it a private copy, so values
	   left here by one file are not seen in another. The four floats fit both an RGBA colour and
	   an x, y, z, w position. */
	static	GLfloat	__m[4];			/* Global materials storage. */
	/* Sixteen floats are the size of one 4x4 matrix as OpenGL takes it. */
	static	GLfloat	__matrix[16];	/* Global matrix storage. */
	/*===========================================================================*/
	/* Function prototyping. ( 'C' template from VRML file. )                    */
	/*===========================================================================*/
	void	glDrawScene( void );
	/* Keep these after glDrawScene: MainDrawFunction in the golden runner takes the first
	   prototype with this layout as the function to call. */
	void	glTextureImage( void );
	void	glTextureImage_A( void );
	void	glTextureImage_B( void );
	void	glTextureImage_C( void );
	void	glTextureImage_D( void );

#endif
/*===========================================================================*/
