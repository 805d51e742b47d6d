#include "glObjParts.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawParts_A	( void )
{
	glObjSphere( 0.5000, OUTSIDE );
}
