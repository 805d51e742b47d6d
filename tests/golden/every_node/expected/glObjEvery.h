/*===========================================================================*/
#ifndef _Every_INC
	#define _Every_INC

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
	/* Being static in a header, this array exists separately in each source file that includes it.
	   Values written in glDrawSpot are not seen by glDrawEvery. Within one file the contents last
	   between calls, so set the elements a call will read before passing it. */
	static	GLfloat	__m[4];			/* Global materials storage. */
	/* Column order, as glMultMatrixf expects. Also one copy per source file. */
	static	GLfloat	__matrix[16];	/* Global matrix storage. */
	/*===========================================================================*/
	/* Function prototyping. ( 'C' template from VRML file. )                    */
	/*===========================================================================*/
	void	glDrawEvery( void );
	/* Reads its bitmap from disk and uploads it each time it is called. */
	void	glTextureBrick_wall( void );
	void	glDrawWheel( void );
	void	glTextureImage( void );
	/* Leaves light 1 enabled on return. */
	void	glDrawSpot( void );
	void	glDrawCorners( void );
	/* Separate from glDrawWheel: this one draws just a sphere of radius 0.25. */
	void	glDrawWheel_A( void );
	void	glTextureImage_A( void );

#endif
/*===========================================================================*/
