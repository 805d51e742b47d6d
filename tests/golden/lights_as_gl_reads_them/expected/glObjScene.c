/*
 * Sets up five lights and then draws one sphere under them. The shared array __m is refilled
 * before each vector call, which works because glLightfv copies the values before it returns. The
 * lights shape the picture only while GL_LIGHTING is enabled, and they stay enabled after the
 * function returns.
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

	__m[0] = 1.0000;	__m[1] = 1.0000;	__m[2] = 1.0000;
	glLightfv( (FIRST_LIGHT+0), GL_DIFFUSE, __m );
	/* A fourth component of 0 makes the light directional: it shines from +z towards -z, with no
	   distance falloff. */
	__m[0] = 0.0000;	__m[1] = 0.0000;	__m[2] = 1.0000;	__m[3] = 0.0;
	glLightfv( (FIRST_LIGHT+0), GL_POSITION, __m );
	glEnable( (FIRST_LIGHT+0) );
	__m[0] = 0.5000;	__m[1] = 0.2500;	__m[2] = 0.1250;
	glLightfv( (FIRST_LIGHT+1), GL_DIFFUSE, __m );
	__m[0] = 0.0000;	__m[1] = -0.5000;	__m[2] = 1.0000;	__m[3] = 0.0;
	glLightfv( (FIRST_LIGHT+1), GL_POSITION, __m );
	glEnable( (FIRST_LIGHT+1) );
	__m[0] = 0.2500;	__m[1] = 0.2500;	__m[2] = 0.2500;
	glLightfv( (FIRST_LIGHT+2), GL_DIFFUSE, __m );
	/* A fourth component of 1 makes this a point light at (1, 2, 3), transformed by the modelview
	   matrix current at the call. */
	__m[0] = 1.0000;	__m[1] = 2.0000;	__m[2] = 3.0000;	__m[3] = 1.0;
	glLightfv( (FIRST_LIGHT+2), GL_POSITION, __m );
	glEnable( (FIRST_LIGHT+2) );
	__m[0] = 1.0000;	__m[1] = 1.0000;	__m[2] = 1.0000;
	glLightfv( (FIRST_LIGHT+3), GL_DIFFUSE, __m );
	__m[0] = 0.0000;	__m[1] = 0.0000;	__m[2] = 1.0000;	__m[3] = 1.0;
	glLightfv( (FIRST_LIGHT+3), GL_POSITION, __m );
	__m[0] = 0.0000;	__m[1] = 0.0000;	__m[2] = -1.0000;	__m[3] = 1.0;
	glLightfv( (FIRST_LIGHT+3), GL_SPOT_DIRECTION, __m );
	/* The cutoff is a half-angle, so the cone is 90 degrees wide. */
	glLightf( (FIRST_LIGHT+3), GL_SPOT_CUTOFF, 45.0000 );
	glLightf( (FIRST_LIGHT+3), GL_SPOT_EXPONENT, 0.0000 );
	glEnable( (FIRST_LIGHT+3) );
	__m[0] = 0.0000;	__m[1] = 0.8000;	__m[2] = 0.0000;
	glLightfv( (FIRST_LIGHT+4), GL_DIFFUSE, __m );
	__m[0] = 0.0000;	__m[1] = 0.0000;	__m[2] = 1.0000;	__m[3] = 1.0;
	glLightfv( (FIRST_LIGHT+4), GL_POSITION, __m );
	__m[0] = 0.0000;	__m[1] = -1.0000;	__m[2] = 0.0000;	__m[3] = 1.0;
	glLightfv( (FIRST_LIGHT+4), GL_SPOT_DIRECTION, __m );
	glLightf( (FIRST_LIGHT+4), GL_SPOT_CUTOFF, 57.2958 );
	/* Intensity falls with the cosine of the off-axis angle to this power: 10 degrees off axis
	   leaves about 0.38. */
	glLightf( (FIRST_LIGHT+4), GL_SPOT_EXPONENT, 64.0000 );
	glEnable( (FIRST_LIGHT+4) );
	glObjSphere( 1.0000, OUTSIDE );
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
