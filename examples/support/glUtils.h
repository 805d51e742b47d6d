/*===========================================================================*/
/* glUtils.h: helpers for generated drawing code.                            */
/*===========================================================================*/
#ifndef GL_UTILS_H
#define GL_UTILS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Reads an uncompressed 24-bit BMP file. Fills *height and *width and returns
   width x height pixels of 3 bytes each, in the file's blue, green, red order
   (the generated texture loop swaps the first and third byte to get RGB), the
   bottom row first and no padding between rows: glTexImage2D takes them as
   they are once glPixelStorei( GL_UNPACK_ALIGNMENT, 1 ) is in force, or
   whenever width x 3 is a multiple of 4. The caller owns the block (free()). When the file cannot be read it prints
   why on stderr, sets both sizes to 0 and returns a null pointer. A name
   written with '\' separators is also tried with '/'. */
unsigned char *LoadBitmapFile(const char *fileName, int *height, int *width);

#ifdef __cplusplus
}
#endif

#endif
