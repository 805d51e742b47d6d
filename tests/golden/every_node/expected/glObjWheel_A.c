#include "glObjEvery.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawWheel_A	( void )
{
	glObjSphere( 0.2500, OUTSIDE );
}
