/*
 * Draws a scene in three sections, each inside its own push of attributes and matrix: textured
 * faces, three plain triangles, and line strips followed by coloured points. The larger shapes are
 * kept as text tables that the first call decodes into static arrays, and later calls go straight
 * to drawing. Index lists then pick points, normals and texture coordinates out of those arrays,
 * so array sizes, offsets and loop limits must change together with the tables.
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

	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		/* Turns on texturing and loads the image, which has to happen before glBegin because
		   neither is allowed inside a primitive. The glPopAttrib that ends this section restores
		   the enable. */
		glTextureImage();
		__m[0] = 1.000;	__m[1] = 0.000;	__m[2] = 0.000;	__m[3] = 1.000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		{
			/* The first four strings hold 30 + 8 + 2 + 21 = 61 floats and the last four 8 + 25 +
			   25 + 7 = 65 ints. Counting runs on from string to string, so a table may be split
			   between two numbers but not inside one. */
			static const char *const loopText[] = {
				"0.000 0.000 0.000 1.000 0.000 0.000 1.000 1.000 0.000 0.000 1.000 0.000 0.000 0.000 1.000 1.000 0.000 1.000 1.000 1.000 1.000 0.000 1.000 1.000 0.500 1.500 0.500 999999995904.000 -0.000 -0.001",
				"0.000 0.000 1.000 0.000 1.000 1.000 0.000 1.000",
				"0.000 0.000",
				"0.000 0.000 1.000 0.000 0.000 1.000 0.000 0.000 1.000 0.000 -1.000 0.000 0.000 -0.707 0.707 1.000 0.000 0.000 0.000 0.832 -0.555",
				"3 2 4 2 5 1 3 2",
				"0 1 2 0 2 3 4 5 6 7 0 1 5 4 3 2 8 6 7 1 2 6 0 1 9",
				"0 1 2 0 2 3 0 1 2 3 0 1 2 3 0 1 2 2 3 0 1 2 0 1 4",
				"0 1 2 3 1 2 3",
			};
			static GLfloat loopFloats[61];
			static int loopInts[65];
			static int loopReady = 0;
			const GLfloat *const loopPoints = loopFloats + 0;
			const int *const loopRuns = loopInts + 0;
			const int *const loopPointOf = loopInts + 8;
			/* Normals come after 10 points of 3 floats and 5 texture pairs: 30 + 10 = 40. */
			const GLfloat *const loopNormals = loopFloats + 40;
			const GLfloat *const loopTextures = loopFloats + 30;
			const int *const loopTextureOf = loopInts + 33;
			const int *const loopStepOf = loopInts + 58;
			const GLfloat *loopVector;
			int loopRun, loopCorners, loopFace, loopCorner;
			/* Neither counter is reset between runs: 2 + 2 + 1 + 2 = 7 faces use the 7 normals,
			   and 6 + 8 + 5 + 6 = 25 corners use the 25 indices. */
			long loopF = 0, loopC = 0;
			if ( !loopReady ) {
				const char *loopChar;
				double loopValue, loopScale;
				int loopChunk, loopNegative;
				long loopNumber = 0;
				for ( loopChunk = 0; loopChunk < (int)( sizeof loopText / sizeof loopText[0] ); ++loopChunk ) {
					/* The scan moves past a minus, digits, a decimal point and one space, so the
					   strings may hold nothing else. A second space in a row would count as an
					   extra zero and shift the values after it. */
					for ( loopChar = loopText[loopChunk]; *loopChar; ++loopNumber ) {
						loopNegative = *loopChar == '-';
						if ( loopNegative ) ++loopChar;
						loopValue = 0.0;
						loopScale = 1.0;
						for ( ; *loopChar >= '0' && *loopChar <= '9'; ++loopChar ) loopValue = loopValue * 10.0 + ( *loopChar - '0' );
						if ( *loopChar == '.' ) {
							for ( ++loopChar; *loopChar >= '0' && *loopChar <= '9'; ++loopChar ) {
								/* Digits after the point go on building a whole number while
								   loopScale grows with them: -0.707 gives 707 and 1000, then -(
								   707 / 1000 ). */
								loopValue = loopValue * 10.0 + ( *loopChar - '0' );
								loopScale *= 10.0;
							}
						}
						loopValue = loopNegative ? -( loopValue / loopScale ) : loopValue / loopScale;
						/* Number 61, counted from 0, is the 3 that opens the fifth string, and it
						   goes to loopInts[0]. */
						if ( loopNumber < 61 ) loopFloats[loopNumber] = (GLfloat)loopValue;
						else loopInts[loopNumber - 61] = (int)loopValue;
						if ( *loopChar == ' ' ) ++loopChar;
					}
				}
				loopReady = 1;
			}
			for ( loopRun = 0; loopRun < 4; ++loopRun ) {
				loopCorners = loopRuns[2 * loopRun];
				/* One glBegin covers the whole run, which works for several triangles or quads.
				   GL_POLYGON joins all its vertices into a single polygon, so such a run needs a
				   face count of 1, as in the pair 5 1. */
				glBegin( loopCorners == 3 ? GL_TRIANGLES : loopCorners == 4 ? GL_QUADS : GL_POLYGON );
				for ( loopFace = loopRuns[2 * loopRun + 1]; loopFace > 0; --loopFace, ++loopF ) {
					loopVector = loopNormals + 3 * loopF;
					glNormal3f( loopVector[0], loopVector[1], loopVector[2] );
					/* Step 0 has no case and keeps the current colour, so the first face stays red
					   from before the block. Material changes are allowed between glBegin and
					   glEnd. */
					switch ( loopStepOf[loopF] ) {
					case 1:
						__m[0] = 0.000;	__m[1] = 1.000;	__m[2] = 0.000;	__m[3] = 1.000;
						glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
						break;
					case 2:
						__m[0] = 0.000;	__m[1] = 0.000;	__m[2] = 1.000;	__m[3] = 1.000;
						glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
						break;
					case 3:
						__m[0] = 1.000;	__m[1] = 0.000;	__m[2] = 0.000;	__m[3] = 1.000;
						glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
						break;
					}
					for ( loopCorner = 0; loopCorner < loopCorners; ++loopCorner, ++loopC ) {
						loopVector = loopTextures + 2 * loopTextureOf[loopC];
						glTexCoord2f( loopVector[0], loopVector[1] );
						loopVector = loopPoints + 3 * loopPointOf[loopC];
						glVertex3f( loopVector[0], loopVector[1], loopVector[2] );
					}
				}
				glEnd();
			}
		}
		/* The last face above took step 3, so the first triangle here is red; green is set before
		   the second. */
		glBegin( GL_TRIANGLES );
			glNormal3f( 0.000, 0.000, 1.000 );
					glTexCoord2f( 0.000, 0.000 );
			glVertex3f( 0.000, 0.000, 0.000 );
					glTexCoord2f( 1.000, 0.000 );
			glVertex3f( 1.000, 0.000, 0.000 );
					glTexCoord2f( 1.000, 1.000 );
			glVertex3f( 1.000, 1.000, 0.000 );
			glNormal3f( 0.000, 0.000, 1.000 );
			__m[0] = 0.000;	__m[1] = 1.000;	__m[2] = 0.000;	__m[3] = 1.000;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
					glTexCoord2f( 0.000, 0.000 );
			glVertex3f( 1.000, 1.000, 0.000 );
					glTexCoord2f( 1.000, 1.000 );
			glVertex3f( 0.000, 1.000, 0.000 );
					glTexCoord2f( 0.000, 1.000 );
			glVertex3f( 0.000, 0.000, 0.000 );
		glEnd();
		glDisable( GL_TEXTURE_2D );
	glPopMatrix();
	glPopAttrib();
	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		glBegin( GL_TRIANGLES );
			glNormal3f( 0.000, 0.000, 1.000 );
			glVertex3f( 0.000, 0.000, 0.000 );
			glVertex3f( 1.000, 0.000, 0.000 );
			/* This is the float nearest to 1e30 written out in full, well within the GLfloat limit
			   of about 3.4e38. */
			glVertex3f( 1000000015047466219876688855040.000, 1.000, 0.000 );
			glNormal3f( 0.000, 0.000, 1.000 );
			glVertex3f( 0.000, 0.000, 0.000 );
			glVertex3f( 1000000015047466219876688855040.000, 1.000, 0.000 );
			glVertex3f( 0.000, 1.000, 0.000 );
			glNormal3f( 0.000, 0.000, 1.000 );
			glVertex3f( 0.000, 0.000, 0.000 );
			glVertex3f( 1.000, 0.000, 0.000 );
			glVertex3f( 0.000, 1.000, 0.000 );
		glEnd();
	glPopMatrix();
	glPopAttrib();
	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		glPolygonMode( GL_FRONT_AND_BACK, GL_LINE );
		{
			/* Here 15 + 3 + 9 + 3 = 30 floats come before 12 + 5 = 17 ints. The -1 entries are
			   marks that end a strip, not indices. */
			static const char *const loopText[] = {
				"0.000 0.000 0.000 1.000 0.000 0.000 1.000 1.000 0.000 0.000 1.000 0.000 0.000 0.000 1.000",
				"0.000 0.000 0.000",
				"0.000 0.000 1.000 0.000 1.000 0.000 1.000 0.000 0.000",
				"0.000 0.000 1.000",
				"0 1 2 -1 2 3 -1 3 4 0 5 -1",
				"0 1 2 3 3",
			};
			static GLfloat loopFloats[30];
			static int loopInts[17];
			static int loopReady = 0;
			const GLfloat *const loopPoints = loopFloats + 0;
			const int *const loopPointOf = loopInts + 0;
			const GLfloat *const loopNormals = loopFloats + 18;
			const int *const loopNormalOf = loopInts + 12;
			long loopNormal = 0;
			const GLfloat *loopVector;
			int loopAt, loopOpen = 0, loopPartStart = 1;
			if ( !loopReady ) {
				const char *loopChar;
				double loopValue, loopScale;
				int loopChunk, loopNegative;
				long loopNumber = 0;
				for ( loopChunk = 0; loopChunk < (int)( sizeof loopText / sizeof loopText[0] ); ++loopChunk ) {
					for ( loopChar = loopText[loopChunk]; *loopChar; ++loopNumber ) {
						loopNegative = *loopChar == '-';
						if ( loopNegative ) ++loopChar;
						loopValue = 0.0;
						loopScale = 1.0;
						for ( ; *loopChar >= '0' && *loopChar <= '9'; ++loopChar ) loopValue = loopValue * 10.0 + ( *loopChar - '0' );
						if ( *loopChar == '.' ) {
							for ( ++loopChar; *loopChar >= '0' && *loopChar <= '9'; ++loopChar ) {
								loopValue = loopValue * 10.0 + ( *loopChar - '0' );
								loopScale *= 10.0;
							}
						}
						loopValue = loopNegative ? -( loopValue / loopScale ) : loopValue / loopScale;
						if ( loopNumber < 30 ) loopFloats[loopNumber] = (GLfloat)loopValue;
						else loopInts[loopNumber - 30] = (int)loopValue;
						if ( *loopChar == ' ' ) ++loopChar;
					}
				}
				loopReady = 1;
			}
			for ( loopAt = 0; loopAt < 12; ++loopAt ) {
				if ( !loopOpen ) {
					glBegin( GL_LINE_STRIP );
					loopOpen = 1;
				}
				/* The flag flips only after a vertex and keeps its value from strip to strip, so
				   every other vertex gets a new normal: those at loopAt 0, 2, 5, 8 and 10, which
				   uses all five entries. An end mark met while the flag is set would also use up a
				   normal, because this runs before the test for one. */
				if ( loopPartStart ) {
					loopVector = loopNormals + 3 * loopNormalOf[loopNormal++];
					glNormal3f( loopVector[0], loopVector[1], loopVector[2] );
				}
				/* The marks split the list into the strips 0 1 2, then 2 3, then 3 4 0 5. */
				if ( loopPointOf[loopAt] < 0 ) {
					glEnd();
					loopOpen = 0;
					continue;
				}
				loopVector = loopPoints + 3 * loopPointOf[loopAt];
				glVertex3f( loopVector[0], loopVector[1], loopVector[2] );
				loopPartStart = !loopPartStart;
			}
			/* The list ends with a mark, so the strip is already closed here; a list without a
			   final -1 would need this glEnd. */
			if ( loopOpen ) glEnd();
		}
		glPolygonMode( GL_FRONT_AND_BACK, GL_FILL );
		__m[0] = 1.000;	__m[1] = 1.000;	__m[2] = 0.000;	__m[3] = 1.000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );

		/* With lighting off, glColor4f sets the point colours directly. This call and the matching
		   glEnable must stay outside glBegin and glEnd. */
		glDisable( GL_LIGHTING );
		glBegin( GL_POINTS );
		glColor4f( 0.000, 1.000, 1.000, 1.000 );
		{
			static const char *const loopText[] = {
				"1.000 0.000 0.000 1.000 1.000 0.000 0.000 1.000 0.000 0.000 0.000 1.000",
				"1.000 1.000 0.000 1.000 0.000 1.000 1.000 1.000",
			};
			static GLfloat loopFloats[20];
			static int loopReady = 0;
			const GLfloat *const loopPoints = loopFloats + 0;
			const GLfloat *const loopColours = loopFloats + 12;
			int loopColour = 0;
			const GLfloat *loopVector;
			int loopPoint;
			if ( !loopReady ) {
				const char *loopChar;
				double loopValue, loopScale;
				int loopChunk, loopNegative;
				long loopNumber = 0;
				for ( loopChunk = 0; loopChunk < (int)( sizeof loopText / sizeof loopText[0] ); ++loopChunk ) {
					for ( loopChar = loopText[loopChunk]; *loopChar; ++loopNumber ) {
						loopNegative = *loopChar == '-';
						if ( loopNegative ) ++loopChar;
						loopValue = 0.0;
						loopScale = 1.0;
						for ( ; *loopChar >= '0' && *loopChar <= '9'; ++loopChar ) loopValue = loopValue * 10.0 + ( *loopChar - '0' );
						if ( *loopChar == '.' ) {
							for ( ++loopChar; *loopChar >= '0' && *loopChar <= '9'; ++loopChar ) {
								loopValue = loopValue * 10.0 + ( *loopChar - '0' );
								loopScale *= 10.0;
							}
						}
						loopValue = loopNegative ? -( loopValue / loopScale ) : loopValue / loopScale;
						/* No split into ints is needed: 12 coordinates and 2 colours of 4 values
						   fill the 20 floats. */
						loopFloats[loopNumber] = (GLfloat)loopValue;
						if ( *loopChar == ' ' ) ++loopChar;
					}
				}
				loopReady = 1;
			}
			/* A colour applies to the vertices sent after it, so each pass sets the one for the
			   next point. Starting from the cyan set above, the points come out cyan, yellow,
			   cyan, yellow. */
			for ( loopPoint = 0; loopPoint < 4; ++loopPoint ) {
				loopVector = loopPoints + 3 * loopPoint;
				glVertex3f( loopVector[0], loopVector[1], loopVector[2] );
				loopVector = loopColours + 4 * loopColour;
				glColor4f( loopVector[0], loopVector[1], loopVector[2], loopVector[3] );
				if ( ++loopColour == 2 ) loopColour = 0;
			}
		}
		glEnd();
		glEnable( GL_LIGHTING );
	glPopMatrix();
	/* Puts lighting, polygon mode and current colour back to their values before the push,
	   whatever the calls above left. */
	glPopAttrib();
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
