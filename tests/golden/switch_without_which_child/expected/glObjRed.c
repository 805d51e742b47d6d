/*
 * Makes the diffuse material opaque red and draws nothing; with no push or pop, the colour stays
 * for the caller.
 */
#include "glObjSwitch.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawRed	( void )
{
	__m[0] = 1.0000;	__m[1] = 0.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
	glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
}
