/*
 * Loads a BMP into one malloc'd block of tightly packed rows. LoadBitmapFile opens and closes the
 * file; in between, ReadBitmap checks the headers before it allocates, and ReadRows then fills the
 * block. A failure travels back as a null block plus a reason text, which LoadBitmapFile prints.
 */
#include "glUtils.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Sizes past this are refused rather than risk an overflowing block. */
#define MAX_BITMAP_SIDE 32768

static unsigned long ReadLittle(const unsigned char *bytes, int count)
{
	unsigned long value = 0;
	int i;

	/* Runs from the last byte down because the file stores the lowest byte first: 36 00 00 00
	   yields 0x36, which is 54. */
	for (i = count - 1; i >= 0; i--)
		value = (value << 8) | bytes[i];
	return value;
}

static long ReadSigned32(const unsigned char *bytes)
{
	const unsigned long value = ReadLittle(bytes, 4);
	/* Maps the upper half to negative numbers without an out-of-range cast: 0xFFFFFFFE gives -(1)
	   - 1 = -2. */
	return value >= 0x80000000UL ? -(long)(0xFFFFFFFFUL - value) - 1 : (long)value;
}

/* Opens the name as given, then with every '\' turned into '/'. */
static FILE *OpenBitmap(const char *fileName)
{
	FILE *file = fopen(fileName, "rb");
	char *converted;
	size_t i;

	if (file || !strchr(fileName, '\\'))
		return file;
	converted = (char *)malloc(strlen(fileName) + 1);
	if (!converted)
		return NULL;
	for (i = 0; fileName[i]; i++)
		converted[i] = fileName[i] == '\\' ? '/' : fileName[i];
	converted[i] = '\0';
	file = fopen(converted, "rb");
	free(converted);
	return file;
}

/* Reads the rows, the bottom one first whatever the file's order, dropping
   each row's padding to four bytes. Returns 0 when the file is too short. */
static int ReadRows(FILE *file, unsigned char *pixels, long width, long rows, int topDown)
{
	const size_t rowBytes = (size_t)width * 3;
	/* A width of 5 makes 15 bytes and 1 of padding; a width of 4 makes 12, where the outer % 4
	   turns 4 into 0. */
	const size_t padding = (4 - rowBytes % 4) % 4;
	unsigned char pad[3];
	long row;

	for (row = 0; row < rows; row++) {
		/* With 3 rows stored top first, file row 0 lands in block row 2. */
		const long target = topDown ? rows - 1 - row : row;
		if (fread(pixels + (size_t)target * rowBytes, 1, rowBytes, file) != rowBytes)
			return 0;
		/* Missing padding after the last row is accepted, since no pixels follow it. */
		if (padding && fread(pad, 1, padding, file) != padding && row + 1 < rows)
			return 0;
	}
	return 1;
}

/* Checks the two headers and reads the pixels; *why tells a failure. */
static unsigned char *ReadBitmap(FILE *file, long *width, long *rows, const char **why)
{
	unsigned char head[54];
	unsigned char *pixels;
	unsigned long offset, infoSize;
	long height;

	if (fread(head, 1, sizeof head, file) != sizeof head || head[0] != 'B' || head[1] != 'M') {
		*why = "not a BMP file";
		return NULL;
	}
	offset = ReadLittle(head + 10, 4);
	infoSize = ReadLittle(head + 14, 4);
	*width = ReadSigned32(head + 18);
	height = ReadSigned32(head + 22);
	if (infoSize < 40 || ReadLittle(head + 26, 2) != 1) {
		*why = "unknown BMP header";
		return NULL;
	}
	if (ReadLittle(head + 28, 2) != 24 || ReadLittle(head + 30, 4) != 0) {
		*why = "not an uncompressed 24-bit BMP";
		return NULL;
	}
	*rows = height < 0 ? -height : height;
	if (*width <= 0 || *rows == 0 || *width > MAX_BITMAP_SIDE || *rows > MAX_BITMAP_SIDE) {
		*why = "unsupported size";
		return NULL;
	}
	/* The side limit keeps this product from wrapping even in 32 bits: 32768 x 32768 x 3 is
	   3221225472. */
	pixels = (unsigned char *)malloc((size_t)*width * (size_t)*rows * 3);
	if (!pixels) {
		*why = "out of memory";
		return NULL;
	}
	/* The header's offset decides where the pixels start, as they need not follow the 54 bytes
	   already read. A negative height means the rows are stored top first. */
	if (fseek(file, (long)offset, SEEK_SET) != 0 || !ReadRows(file, pixels, *width, *rows, height < 0)) {
		free(pixels);
		*why = "file ends inside the pixels";
		return NULL;
	}
	return pixels;
}

unsigned char *LoadBitmapFile(const char *fileName, int *height, int *width)
{
	const char *why = "cannot open the file";
	FILE *file = OpenBitmap(fileName);
	unsigned char *pixels = NULL;
	long columns = 0, rows = 0;

	if (file) {
		pixels = ReadBitmap(file, &columns, &rows, &why);
		fclose(file);
	}
	if (!pixels) {
		fprintf(stderr, "LoadBitmapFile: %s: %s\n", fileName, why);
		*height = 0;
		*width = 0;
		return NULL;
	}
	*height = (int)rows;
	*width = (int)columns;
	return pixels;
}
