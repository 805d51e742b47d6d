#include "glObjScene.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glTextureImage	( void )
{
	unsigned char  *pImage_Bits,  /* Pointer to the 24bit (3 char's). */
						temp;
	int   height,                 /* Height of the bitmap. */
			width,                  /* Width of the bitmap. */
			index;

	static const GLubyte	image[] = {
						0xff,0x0,0x0
						};
	/* Make sure texture mapping is enabled.  */
	glEnable( GL_TEXTURE_2D );

	/* Setup texture mapped conditions. */
	glPixelStorei( GL_UNPACK_ALIGNMENT, 1 );
	glTexImage2D( GL_TEXTURE_2D, 0, 3, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, image );
	glTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT );
	glTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT );
	glTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST );
	glTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST );
	glTexEnvf( GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL );
}
