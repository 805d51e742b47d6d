/*
 * Writes the picture through libpng's simplified API, which takes the whole image in one call.
 */
#include <png.h>
#include <stdio.h>
#include <string.h>

#include "preview_harness.h"

int PreviewWritePng(const char *path, const unsigned char *rgb, int width, int height)
{
	png_image image;
	const png_int_32 stride = (png_int_32)width * 3;

	/* The API needs the structure zeroed, its opaque pointer included, before the version is set. */
	memset(&image, 0, sizeof image);
	image.version = PNG_IMAGE_VERSION;
	image.width = (png_uint_32)width;
	image.height = (png_uint_32)height;
	image.format = PNG_FORMAT_RGB;
	/* A negative stride hands libpng the rows bottom first. */
	if (!png_image_write_to_file(&image, path, 0, rgb, -stride, NULL)) {
		fprintf(stderr, "cannot write %s: %s\n", path, image.message);
		return 1;
	}
	return 0;
}
