#include "glObjLong.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawLong	( void )
{
	/* Setup some required defaults for rendering. */
	glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 25.6 );
	/* Setup some required defaults for rendering. */

