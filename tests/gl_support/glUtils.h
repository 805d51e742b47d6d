/* Test-only stand-in for the support library's utility header: just enough
   for generated code to compile and link against the GL recorder. */
#ifndef KESTREL_TEST_GL_UTILS_H
#define KESTREL_TEST_GL_UTILS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Loads a 24-bit bitmap: fills *height and *width and returns the pixels,
   three bytes each, or a null pointer when the file cannot be read. */
unsigned char *LoadBitmapFile(const char *fileName, int *height, int *width);

#ifdef __cplusplus
}
#endif

#endif
