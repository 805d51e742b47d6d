#include "glObjEvery.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glTextureBrick_wall	( void )
{
	unsigned char  *pImage_Bits,  /* Pointer to the 24bit (3 char's). */
						temp;
	int   height,                 /* Height of the bitmap. */
			width,                  /* Width of the bitmap. */
			index;

	/* Load the bitmap.  */
	pImage_Bits = LoadBitmapFile( "maps\\brick wall.bmp", &height, &width );

	/* Switch the red and blue components. This might not be need for your OpenGL implimentation. */
	for ( index = 0; index < (height*width*3); index += 3 )
	{
		temp = *(pImage_Bits + index);
		*(pImage_Bits + index) = *(pImage_Bits + index + 2);
		*(pImage_Bits + index + 2) = temp;
	}

	/* Setup texture mapped conditions. */
	glTexImage2D(  GL_TEXTURE_2D, 0, 3, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pImage_Bits );
	glTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP );
	glTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT );
	glTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST );
	glTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST );
	glTexEnvf( GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL );
}
