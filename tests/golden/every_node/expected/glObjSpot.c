/*
 * Sets light 1 up as a white spotlight at (0,0,1) shining along -z and leaves it on; position and
 * direction go through the caller's current modelview matrix.
 */
#include "glObjEvery.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawSpot	( void )
{
	__m[0] = 1.0000;	__m[1] = 1.0000;	__m[2] = 1.0000;
	glLightfv( (FIRST_LIGHT+1), GL_DIFFUSE, __m );
	__m[0] = 0.0000;	__m[1] = 0.0000;	__m[2] = 1.0000;	__m[3] = 1.0;
	glLightfv( (FIRST_LIGHT+1), GL_POSITION, __m );
	__m[0] = 0.0000;	__m[1] = 0.0000;	__m[2] = -1.0000;	__m[3] = 1.0;
	glLightfv( (FIRST_LIGHT+1), GL_SPOT_DIRECTION, __m );
	/* Measured from the axis to the edge, so the full cone is 57.2958 degrees wide. */
	glLightf( (FIRST_LIGHT+1), GL_SPOT_CUTOFF, 28.6479 );
	glLightf( (FIRST_LIGHT+1), GL_SPOT_EXPONENT, 25.6000 );
	glEnable( (FIRST_LIGHT+1) );
}
