/*
 * Draws a whole scene in one pass: lights, line strips, a cylinder, a cone, textured faces and a
 * box, then shapes and a spotlight kept in functions such as glDrawWheel and glDrawSpot. Colours
 * and light values pass through the __m array, which OpenGL reads during the call, so it can be
 * refilled straight away. The first two groups sit inside attribute and matrix pushes, whose pops
 * bring back the earlier state. The transforms after them build up on the modelview matrix and
 * affect what follows. Order matters because a normal, material or matrix holds until it is
 * replaced.
 */
#include "glObjEvery.h"
/*===========================================================================*/
/* OpenGL code generated from VRML format.                                   */
/*===========================================================================*/
void	glDrawEvery	( void )
{
	/* Setup some required defaults for rendering. */
	glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 25.6 );
	/* Setup some required defaults for rendering. */

	__m[0] = 0.5000;	__m[1] = 0.5000;	__m[2] = 0.5000;
	glLightfv( (FIRST_LIGHT+0), GL_DIFFUSE, __m );
	/* A fourth component of 0 makes this a directional light, so the other three give the
	   direction towards it: it shines from +y downwards. OpenGL transforms the value by the
	   modelview matrix current at this call, so the viewing transform has to be loaded before. */
	__m[0] = 0.0000;	__m[1] = 1.0000;	__m[2] = 0.0000;	__m[3] = 0.0;
	glLightfv( (FIRST_LIGHT+0), GL_POSITION, __m );
	glEnable( (FIRST_LIGHT+0) );
	/* Two triangles share the diagonal from (0,0,0) to (1,1,0) and so form a unit square. Both run
	   counterclockwise seen from +z, in agreement with their normal. */
	glBegin( GL_TRIANGLES );
		glNormal3f( 0.0000, 0.0000, 1.0000 );
		glVertex3f( 0.0000, 0.0000, 0.0000 );
		glVertex3f( 1.0000, 0.0000, 0.0000 );
		glVertex3f( 1.0000, 1.0000, 0.0000 );
		glNormal3f( 0.0000, 0.0000, 1.0000 );
		glVertex3f( 1.0000, 1.0000, 0.0000 );
		glVertex3f( 0.0000, 1.0000, 0.0000 );
		glVertex3f( 0.0000, 0.0000, 0.0000 );
	glEnd();
	glFrontFace( GL_CCW );
	/* Saves lights, materials, enables and polygon modes, so the matching glPopAttrib undoes what
	   this group changes. Matrix contents are not part of the attributes, which is why
	   glPushMatrix is needed too. Light 0 was set up before this point and therefore outlives the
	   group. */
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		/* From here polygons show only their counterclockwise side, so the vertex order of the
		   solids below decides whether they are visible. Lines are not culled. */
		glEnable( GL_CULL_FACE );
		glCullFace( GL_BACK );
		__m[0] = 1.0000;	__m[1] = 0.5000;	__m[2] = 0.0000;
		glLightfv( (FIRST_LIGHT+1), GL_DIFFUSE, __m );
		/* A fourth component of 1 makes this a light at the point (1,2,3), not a direction. */
		__m[0] = 1.0000;	__m[1] = 2.0000;	__m[2] = 3.0000;	__m[3] = 1.0;
		glLightfv( (FIRST_LIGHT+1), GL_POSITION, __m );
		glEnable( (FIRST_LIGHT+1) );
		glDisable( (FIRST_LIGHT+2) );
		__m[0] = 1.0000;	__m[1] = 0.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		__m[0] = 1.0000;	__m[1] = 1.0000;	__m[2] = 1.0000;	__m[3] = 1.0000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_SPECULAR, __m );
		/* OpenGL accepts shininess from 0 to 128, and a higher value gives a smaller, sharper
		   highlight. */
		glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 64.0000 );
		glPolygonMode( GL_FRONT_AND_BACK, GL_LINE );
		glNormal3f( 0.0000, 0.0000, 1.0000 );
		/* Each strip has its own glBegin and glEnd so that no line joins (1,1,0) to (0,1,0). The
		   normal set just before serves both strips. */
		glBegin( GL_LINE_STRIP );
			glVertex3f( 0.0000, 0.0000, 0.0000 );
			glVertex3f( 1.0000, 0.0000, 0.0000 );
			glVertex3f( 1.0000, 1.0000, 0.0000 );
		glEnd();
		glBegin( GL_LINE_STRIP );
			glVertex3f( 0.0000, 1.0000, 0.0000 );
			glVertex3f( 0.5000, 0.5000, 1.0000 );
		glEnd();
		glPolygonMode( GL_FRONT_AND_BACK, GL_FILL );
		/* Blending stays on until after the cone. Parts with diffuse alpha 1 still cover what is
		   behind them, while parts with alpha 0.5 let half of it through. The result depends on
		   drawing order, as blending uses what is already in the frame buffer. */
		glEnable( GL_BLEND );
		glBlendFunc( GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA );
		glPolygonMode( GL_FRONT_AND_BACK, GL_LINE );
		glBegin( GL_LINE_STRIP );
			glNormal3f( 0.0000, 0.0000, 1.0000 );
			glVertex3f( 0.0000, 0.0000, 0.0000 );
			glVertex3f( 1.0000, 0.0000, 0.0000 );
			/* A normal or material set between vertices applies to the vertices after it. The
			   first two points keep the +z normal and the opaque red, and only the third is green
			   with alpha 0.5. */
			glNormal3f( 0.0000, 1.0000, 0.0000 );
			__m[0] = 0.0000;	__m[1] = 1.0000;	__m[2] = 0.0000;	__m[3] = 0.5000;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 32.0000 );
			glVertex3f( 1.0000, 1.0000, 0.0000 );
		glEnd();
		glBegin( GL_LINE_STRIP );
			/* Nothing is set before this point, so it takes over the green material and the +y
			   normal left by the previous strip. The blue material below reaches only the second
			   point. */
			glVertex3f( 0.0000, 1.0000, 0.0000 );
			glNormal3f( 1.0000, 0.0000, 0.0000 );
			__m[0] = 0.0000;	__m[1] = 0.0000;	__m[2] = 1.0000;	__m[3] = 1.0000;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 64.0000 );
			glVertex3f( 0.5000, 0.5000, 1.0000 );
		glEnd();
		/* Filled polygons must be back on before the solids, or the cylinder would come out as a
		   wireframe. */
		glPolygonMode( GL_FRONT_AND_BACK, GL_FILL );

		/* Draw a cylinder radius: 0.5000 height: 1.0000. */
		/* Draw the sides of the cylinder. */
		__m[0] = 1.0000;	__m[1] = 0.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
		/* The red has to be set again because the last strip left blue behind. Shininess is still
		   64 from there. */
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		glPushMatrix();
			/* The side vertices run from y 0 down to -1, so lifting them by half the height
			   centres the cylinder on the origin, from 0.5 to -0.5. */
			glTranslatef( 0.0, 0.5000, 0.0 );
			/* The side is 15 flat quads of 24 degrees each. A normal is (sin a, 0, cos a) and its
			   vertex is that times the radius: at 24 degrees the normal is (0.4067, 0, 0.9135) and
			   the vertex has x 0.2034 and z 0.4568. Each quad goes top, bottom, next bottom, next
			   top, which is counterclockwise from outside and so survives culling. */
			glBegin( GL_QUADS );
				glNormal3f( 0.0000, 0.0, 1.0000 );
				glVertex3f( 0.0000, 0.0, 0.5000 );
				glVertex3f( 0.0000, -1.0000, 0.5000 );
				glNormal3f( 0.4067, 0.0, 0.9135 );
				glVertex3f( 0.2034, -1.0000, 0.4568 );
				glVertex3f( 0.2034, 0.0, 0.4568 );
				/* Neighbouring quads repeat the shared edge with the same normal, so the lighting
				   runs smoothly across the joint. Change both copies together. */
				glNormal3f( 0.4067, 0.0, 0.9135 );
				glVertex3f( 0.2034, 0.0, 0.4568 );
				glVertex3f( 0.2034, -1.0000, 0.4568 );
				glNormal3f( 0.7431, 0.0, 0.6691 );
				glVertex3f( 0.3716, -1.0000, 0.3346 );
				glVertex3f( 0.3716, 0.0, 0.3346 );
				glNormal3f( 0.7431, 0.0, 0.6691 );
				glVertex3f( 0.3716, 0.0, 0.3346 );
				glVertex3f( 0.3716, -1.0000, 0.3346 );
				glNormal3f( 0.9511, 0.0, 0.3090 );
				glVertex3f( 0.4755, -1.0000, 0.1545 );
				glVertex3f( 0.4755, 0.0, 0.1545 );
				glNormal3f( 0.9511, 0.0, 0.3090 );
				glVertex3f( 0.4755, 0.0, 0.1545 );
				glVertex3f( 0.4755, -1.0000, 0.1545 );
				glNormal3f( 0.9945, 0.0, -0.1045 );
				glVertex3f( 0.4973, -1.0000, -0.0523 );
				glVertex3f( 0.4973, 0.0, -0.0523 );
				glNormal3f( 0.9945, 0.0, -0.1045 );
				glVertex3f( 0.4973, 0.0, -0.0523 );
				glVertex3f( 0.4973, -1.0000, -0.0523 );
				glNormal3f( 0.8660, 0.0, -0.5000 );
				glVertex3f( 0.4330, -1.0000, -0.2500 );
				glVertex3f( 0.4330, 0.0, -0.2500 );
				glNormal3f( 0.8660, 0.0, -0.5000 );
				glVertex3f( 0.4330, 0.0, -0.2500 );
				glVertex3f( 0.4330, -1.0000, -0.2500 );
				glNormal3f( 0.5878, 0.0, -0.8090 );
				glVertex3f( 0.2939, -1.0000, -0.4045 );
				glVertex3f( 0.2939, 0.0, -0.4045 );
				glNormal3f( 0.5878, 0.0, -0.8090 );
				glVertex3f( 0.2939, 0.0, -0.4045 );
				glVertex3f( 0.2939, -1.0000, -0.4045 );
				glNormal3f( 0.2079, 0.0, -0.9781 );
				glVertex3f( 0.1040, -1.0000, -0.4891 );
				glVertex3f( 0.1040, 0.0, -0.4891 );
				glNormal3f( 0.2079, 0.0, -0.9781 );
				glVertex3f( 0.1040, 0.0, -0.4891 );
				glVertex3f( 0.1040, -1.0000, -0.4891 );
				glNormal3f( -0.2079, 0.0, -0.9781 );
				glVertex3f( -0.1040, -1.0000, -0.4891 );
				glVertex3f( -0.1040, 0.0, -0.4891 );
				glNormal3f( -0.2079, 0.0, -0.9781 );
				glVertex3f( -0.1040, 0.0, -0.4891 );
				glVertex3f( -0.1040, -1.0000, -0.4891 );
				glNormal3f( -0.5878, 0.0, -0.8090 );
				glVertex3f( -0.2939, -1.0000, -0.4045 );
				glVertex3f( -0.2939, 0.0, -0.4045 );
				glNormal3f( -0.5878, 0.0, -0.8090 );
				glVertex3f( -0.2939, 0.0, -0.4045 );
				glVertex3f( -0.2939, -1.0000, -0.4045 );
				glNormal3f( -0.8660, 0.0, -0.5000 );
				glVertex3f( -0.4330, -1.0000, -0.2500 );
				glVertex3f( -0.4330, 0.0, -0.2500 );
				glNormal3f( -0.8660, 0.0, -0.5000 );
				glVertex3f( -0.4330, 0.0, -0.2500 );
				glVertex3f( -0.4330, -1.0000, -0.2500 );
				glNormal3f( -0.9945, 0.0, -0.1045 );
				glVertex3f( -0.4973, -1.0000, -0.0523 );
				glVertex3f( -0.4973, 0.0, -0.0523 );
				glNormal3f( -0.9945, 0.0, -0.1045 );
				glVertex3f( -0.4973, 0.0, -0.0523 );
				glVertex3f( -0.4973, -1.0000, -0.0523 );
				glNormal3f( -0.9511, 0.0, 0.3090 );
				glVertex3f( -0.4755, -1.0000, 0.1545 );
				glVertex3f( -0.4755, 0.0, 0.1545 );
				glNormal3f( -0.9511, 0.0, 0.3090 );
				glVertex3f( -0.4755, 0.0, 0.1545 );
				glVertex3f( -0.4755, -1.0000, 0.1545 );
				glNormal3f( -0.7431, 0.0, 0.6691 );
				glVertex3f( -0.3716, -1.0000, 0.3346 );
				glVertex3f( -0.3716, 0.0, 0.3346 );
				glNormal3f( -0.7431, 0.0, 0.6691 );
				glVertex3f( -0.3716, 0.0, 0.3346 );
				glVertex3f( -0.3716, -1.0000, 0.3346 );
				glNormal3f( -0.4067, 0.0, 0.9135 );
				glVertex3f( -0.2034, -1.0000, 0.4568 );
				glVertex3f( -0.2034, 0.0, 0.4568 );
				glNormal3f( -0.4067, 0.0, 0.9135 );
				glVertex3f( -0.2034, 0.0, 0.4568 );
				glVertex3f( -0.2034, -1.0000, 0.4568 );
				/* At 360 degrees the edge falls on the starting edge again and closes the side. */
				glNormal3f( -0.0000, 0.0, 1.0000 );
				glVertex3f( -0.0000, -1.0000, 0.5000 );
				glVertex3f( -0.0000, 0.0, 0.5000 );
				glNormal3f( 0.0000, 0.0, 1.0000 );
				glVertex3f( 0.0000, 0.0, 0.5000 );
				glVertex3f( 0.0000, -1.0000, 0.5000 );
			glEnd();
		glPopMatrix();

		/* Draw the top of the cylinder. */
		__m[0] = 0.0000;	__m[1] = 1.0000;	__m[2] = 0.0000;	__m[3] = 0.5000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 32.0000 );
		glPushMatrix();
			/* The side's own offset was removed by glPopMatrix, so the cap is raised to y 0.5
			   separately. */
			glTranslatef( 0.0, 0.5000, 0.0 );
			/* The fan starts at the centre and goes round the rim in the same 24 degree steps as
			   the side, so the edges meet exactly. This direction is counterclockwise seen from
			   above, matching the one upward normal that serves the whole cap. */
			glBegin( GL_TRIANGLE_FAN );
				glNormal3f( 0.0, 1.0, 0.0 );
				glVertex3f( 0.0,  0.0, 0.0 );
				glVertex3f( 0.0000, 0.0, 0.5000 );
				glVertex3f( 0.2034, 0.0, 0.4568 );
				glVertex3f( 0.3716, 0.0, 0.3346 );
				glVertex3f( 0.4755, 0.0, 0.1545 );
				glVertex3f( 0.4973, 0.0, -0.0523 );
				glVertex3f( 0.4330, 0.0, -0.2500 );
				glVertex3f( 0.2939, 0.0, -0.4045 );
				glVertex3f( 0.1040, 0.0, -0.4891 );
				glVertex3f( -0.1040, 0.0, -0.4891 );
				glVertex3f( -0.2939, 0.0, -0.4045 );
				glVertex3f( -0.4330, 0.0, -0.2500 );
				glVertex3f( -0.4973, 0.0, -0.0523 );
				glVertex3f( -0.4755, 0.0, 0.1545 );
				glVertex3f( -0.3716, 0.0, 0.3346 );
				glVertex3f( -0.2034, 0.0, 0.4568 );
				/* Coming back to the first rim point closes the last slice. The repeat after it
				   adds a triangle of no area. */
				glVertex3f( -0.0000, 0.0, 0.5000 );
				glVertex3f( 0.0000, 0.0, 0.5000 );
			glEnd();
		glPopMatrix();

		/* Draw the bottom of the cylinder. */
		__m[0] = 0.0000;	__m[1] = 0.0000;	__m[2] = 1.0000;	__m[3] = 1.0000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 64.0000 );
		glPolygonMode( GL_FRONT_AND_BACK, GL_LINE );
		glBegin( GL_LINE_STRIP );
			glNormal3f( 0.0000, 1.0000, 0.0000 );
			glVertex3f( 0.0000, 0.0000, 0.0000 );
			glVertex3f( 1.0000, 0.0000, 0.0000 );
			glNormal3f( 0.0000, 1.0000, 0.0000 );
			/* The two points before this use the blue set ahead of the strip. Green starts with
			   the third point and carries over to the first point of the next strip. */
			__m[0] = 0.0000;	__m[1] = 1.0000;	__m[2] = 0.0000;	__m[3] = 0.5000;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 32.0000 );
			glVertex3f( 1.0000, 1.0000, 0.0000 );
		glEnd();
		glBegin( GL_LINE_STRIP );
			glVertex3f( 0.0000, 1.0000, 0.0000 );
			glNormal3f( 1.0000, 0.0000, 0.0000 );
			__m[0] = 0.0000;	__m[1] = 0.0000;	__m[2] = 1.0000;	__m[3] = 1.0000;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 64.0000 );
			glVertex3f( 0.5000, 0.5000, 1.0000 );
		glEnd();
		/* Returns to filled polygons before the cone is drawn. */
		glPolygonMode( GL_FRONT_AND_BACK, GL_FILL );

		/* Draw a cone radius: 0.5000 height: 1.0000. */
		/* Draw the sides of the cone. */
		__m[0] = 1.0000;	__m[1] = 0.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		glPushMatrix();
			/* The cone is laid out with its base at y 0 and its tip at y 1, so this moves it down
			   by half its height to centre it. */
			glTranslatef( 0.0, -0.5000, 0.0 );
			glBegin( GL_TRIANGLE_FAN );
				glVertex3f( 0.0000, 1.0000, 0.0000 );
				/* Each rim normal belongs to the facet between this rim point and the next, so it
				   points half a step further round. For the first facet that is 12 degrees: 0.8983
				   times sin 12 gives 0.1868, and times cos 12 gives 0.8787. The y part, 0.4393, is
				   the same all round because the slope is constant. */
				glNormal3f( 0.1868, 0.4393, 0.8787 );
				glVertex3f( 0.0000, 0.0000, 0.5000 );
				glNormal3f( 0.5280, 0.4393, 0.7268 );
				glVertex3f( 0.2034, 0.0000, 0.4568 );
				glNormal3f( 0.7780, 0.4393, 0.4492 );
				glVertex3f( 0.3716, 0.0000, 0.3346 );
				glNormal3f( 0.8934, 0.4393, 0.0939 );
				glVertex3f( 0.4755, 0.0000, 0.1545 );
				glNormal3f( 0.8544, 0.4393, -0.2776 );
				glVertex3f( 0.4973, 0.0000, -0.0523 );
				glNormal3f( 0.6676, 0.4393, -0.6011 );
				glVertex3f( 0.4330, 0.0000, -0.2500 );
				glNormal3f( 0.3654, 0.4393, -0.8207 );
				glVertex3f( 0.2939, 0.0000, -0.4045 );
				glNormal3f( 0.0000, 0.4393, -0.8983 );
				glVertex3f( 0.1040, 0.0000, -0.4891 );
				glNormal3f( -0.3654, 0.4393, -0.8207 );
				glVertex3f( -0.1040, 0.0000, -0.4891 );
				glNormal3f( -0.6676, 0.4393, -0.6011 );
				glVertex3f( -0.2939, 0.0000, -0.4045 );
				glNormal3f( -0.8544, 0.4393, -0.2776 );
				glVertex3f( -0.4330, 0.0000, -0.2500 );
				glNormal3f( -0.8934, 0.4393, 0.0939 );
				glVertex3f( -0.4973, 0.0000, -0.0523 );
				glNormal3f( -0.7780, 0.4393, 0.4492 );
				glVertex3f( -0.4755, 0.0000, 0.1545 );
				glNormal3f( -0.5280, 0.4393, 0.7268 );
				glVertex3f( -0.3716, 0.0000, 0.3346 );
				glNormal3f( -0.1868, 0.4393, 0.8787 );
				glVertex3f( -0.2034, 0.0000, 0.4568 );
				/* The closing point at 360 degrees has no new facet after it, so it repeats the
				   normal of the last one. */
				glNormal3f( -0.1868, 0.4393, 0.8787 );
				glVertex3f( -0.0000, 0.0000, 0.5000 );
				glNormal3f( 0.1868, 0.4393, 0.8787 );
				glVertex3f( 0.0000, 0.0000, 0.5000 );
			glEnd();
		glPopMatrix();
		/* Draw the bottom of the cone. */
		__m[0] = 0.0000;	__m[1] = 1.0000;	__m[2] = 0.0000;	__m[3] = 0.5000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 32.0000 );
		glPushMatrix();
			glTranslatef( 0.0, -0.5000, 0.0 );
			/* The rim runs the opposite way to the cylinder's top, starting towards -x. That makes
			   it counterclockwise seen from below, where the normal points. In the other order the
			   base would be culled. */
			glBegin( GL_TRIANGLE_FAN );
				glNormal3f( 0.0, -1.0, 0.0 );
				glVertex3f( 0.0,  0.0, 0.0 );
				glVertex3f( -0.0000, 0.0000, 0.5000 );
				glVertex3f( -0.2034, 0.0000, 0.4568 );
				glVertex3f( -0.3716, 0.0000, 0.3346 );
				glVertex3f( -0.4755, 0.0000, 0.1545 );
				glVertex3f( -0.4973, 0.0000, -0.0523 );
				glVertex3f( -0.4330, 0.0000, -0.2500 );
				glVertex3f( -0.2939, 0.0000, -0.4045 );
				glVertex3f( -0.1040, 0.0000, -0.4891 );
				glVertex3f( 0.1040, 0.0000, -0.4891 );
				glVertex3f( 0.2939, 0.0000, -0.4045 );
				glVertex3f( 0.4330, 0.0000, -0.2500 );
				glVertex3f( 0.4973, 0.0000, -0.0523 );
				glVertex3f( 0.4755, 0.0000, 0.1545 );
				glVertex3f( 0.3716, 0.0000, 0.3346 );
				glVertex3f( 0.2034, 0.0000, 0.4568 );
				glVertex3f( 0.0000, 0.0000, 0.5000 );
			glEnd();
		glPopMatrix();
		glDisable( GL_BLEND );
		glDisable( (FIRST_LIGHT+1) );
	/* The matrix is popped while the matrix mode is still GL_MODELVIEW, the mode in which it was
	   pushed. The attribute pop then restores culling, materials and light 1 as they were before
	   the group. */
	glPopMatrix();
	glPopAttrib();
	glFrontFace( GL_CCW );
	glPushAttrib( GL_ALL_ATTRIB_BITS );
	glPushMatrix();
		/* Flat shapes in this group can be seen from both sides. */
		glDisable( GL_CULL_FACE );
		glTextureBrick_wall();
		/* These calls change texture coordinates and leave vertices alone. The last one written
		   acts first: shift the centre to the origin, double, turn 45 degrees, shift back, then
		   add 0.5 to s. The centre (0.5, 0.5) ends at (1.0, 0.5), and (1.0, 0.5) ends at about
		   (1.7071, 1.2071). */
		glMatrixMode( GL_TEXTURE );
		glTranslatef( 0.5000, 0.0000, 0.0 );
		glTranslatef( 0.5000, 0.5000, 0.0 );
		glRotatef( 45.0001, 0.0, 0.0, 1.0 );
		glScalef( 2.0000, 2.0000, 1.0 );
		glTranslatef( -0.5000, -0.5000, 0.0 );
		/* Must come before the next matrix push, pop or transform, because those act on whichever
		   matrix mode is current. */
		glMatrixMode( GL_MODELVIEW );
		__m[0] = 1.0000;	__m[1] = 1.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		glBegin( GL_QUADS );
			glNormal3f( 0.0000, 0.0000, 1.0000 );
					glTexCoord2f( 0.0000, 0.0000 );
			glVertex3f( 0.0000, 0.0000, 0.0000 );
					glTexCoord2f( 1.0000, 0.0000 );
			glVertex3f( 1.0000, 0.0000, 0.0000 );
					glTexCoord2f( 1.0000, 1.0000 );
			glVertex3f( 1.0000, 1.0000, 0.0000 );
					glTexCoord2f( 0.0000, 1.0000 );
			glVertex3f( 0.0000, 1.0000, 0.0000 );
		glEnd();
		glBegin( GL_TRIANGLES );
			/* This is the cross product of the edges (1,0,0) and (0.5,0.5,1), which is (0,-1,0.5),
			   divided by its length of 1.1180. */
			glNormal3f( 0.0000, -0.8944, 0.4472 );
			__m[0] = 0.0000;	__m[1] = 1.0000;	__m[2] = 1.0000;	__m[3] = 1.0000;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
					glTexCoord2f( 0.0000, 0.0000 );
			glVertex3f( 0.0000, 0.0000, 0.0000 );
					glTexCoord2f( 1.0000, 0.0000 );
			glVertex3f( 1.0000, 0.0000, 0.0000 );
					glTexCoord2f( 1.0000, 1.0000 );
			glVertex3f( 0.5000, 0.5000, 1.0000 );
		glEnd();

		/* Draw a box width: 1.0000 height: 1.0000 depth: 1.0000. */
		glPushMatrix();
		/* All six faces go into one glBegin, which works because materials and normals may change
		   between vertices. Yellow and cyan alternate from face to face. Corners lie at half of
		   each size, plus or minus 0.5, and every face runs counterclockwise seen from outside. */
		glBegin( GL_QUADS );
				/* Front Face. */
				__m[0] = 1.0000;	__m[1] = 1.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
				glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
				glNormal3f( 0.0, 0.0, 1.0 );
				glVertex3f( -0.5000, 0.5000, 0.5000 );
				glVertex3f( -0.5000, -0.5000, 0.5000 );
				glVertex3f( 0.5000, -0.5000, 0.5000 );
				glVertex3f( 0.5000, 0.5000, 0.5000 );

				/* Back Face. */
				__m[0] = 0.0000;	__m[1] = 1.0000;	__m[2] = 1.0000;	__m[3] = 1.0000;
				glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
				glNormal3f( 0.0, 0.0, -1.0 );
				glVertex3f( 0.5000, 0.5000, -0.5000 );
				glVertex3f( 0.5000, -0.5000, -0.5000 );
				glVertex3f( -0.5000, -0.5000, -0.5000 );
				glVertex3f( -0.5000, 0.5000, -0.5000 );

				/* Left Face. */
				__m[0] = 1.0000;	__m[1] = 1.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
				glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
				glNormal3f( -1.0, 0.0, 0.0 );
				glVertex3f( -0.5000, 0.5000, -0.5000 );
				glVertex3f( -0.5000, -0.5000, -0.5000 );
				glVertex3f( -0.5000, -0.5000, 0.5000 );
				glVertex3f( -0.5000, 0.5000, 0.5000 );

				/* Right Face. */
				__m[0] = 0.0000;	__m[1] = 1.0000;	__m[2] = 1.0000;	__m[3] = 1.0000;
				glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
				glNormal3f( 1.0, 0.0, 0.0 );
				glVertex3f( 0.5000, 0.5000, 0.5000 );
				glVertex3f( 0.5000, -0.5000, 0.5000 );
				glVertex3f( 0.5000, -0.5000, -0.5000 );
				glVertex3f( 0.5000, 0.5000, -0.5000 );

				/* Top Face. */
				__m[0] = 1.0000;	__m[1] = 1.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
				glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
				glNormal3f( 0.0, 1.0, 0.0 );
				glVertex3f( -0.5000, 0.5000, 0.5000 );
				glVertex3f( 0.5000, 0.5000, 0.5000 );
				glVertex3f( 0.5000, 0.5000, -0.5000 );
				glVertex3f( -0.5000, 0.5000, -0.5000 );

				/* Bottom Face. */
				__m[0] = 0.0000;	__m[1] = 1.0000;	__m[2] = 1.0000;	__m[3] = 1.0000;
				glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
				glNormal3f( 0.0, -1.0, 0.0 );
				glVertex3f( -0.5000, -0.5000, 0.5000 );
				glVertex3f( -0.5000, -0.5000, -0.5000 );
				glVertex3f( 0.5000, -0.5000, -0.5000 );
				glVertex3f( 0.5000, -0.5000, 0.5000 );
			glEnd();
			glPopMatrix();
		glObjCylinder( 1.0000, 2.0000, (ALL|TEXTURE_ON) );
		glFrontFace( GL_CCW );
		/* An inner push keeps the sphere's changes apart. The glDisable after the sphere is undone
		   by the pop, so the outer group's texture enable state returns. */
		glPushAttrib( GL_ALL_ATTRIB_BITS );
		glPushMatrix();
			glObjSphere( 0.5000, (OUTSIDE|TEXTURE_ON) );
			glDisable( GL_TEXTURE_2D );
		glPopMatrix();
		glPopAttrib();
		glTextureBrick_wall();
		/* The same slanted triangle as above, now with a normal and colour for each vertex. Under
		   smooth shading, the OpenGL default, it fades between yellow and cyan. */
		glBegin( GL_TRIANGLES );
			glNormal3f( 0.0000, 0.0000, 1.0000 );
			__m[0] = 1.0000;	__m[1] = 1.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
					glTexCoord2f( 0.0000, 0.0000 );
			glVertex3f( 0.0000, 0.0000, 0.0000 );
			glNormal3f( 0.0000, -0.8944, 0.4472 );
			__m[0] = 0.0000;	__m[1] = 1.0000;	__m[2] = 1.0000;	__m[3] = 1.0000;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
					glTexCoord2f( 1.0000, 0.0000 );
			glVertex3f( 1.0000, 0.0000, 0.0000 );
			glNormal3f( 0.0000, -0.8944, 0.4472 );
			__m[0] = 1.0000;	__m[1] = 1.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
					glTexCoord2f( 1.0000, 1.0000 );
			glVertex3f( 0.5000, 0.5000, 1.0000 );
		glEnd();
		glDisable( GL_TEXTURE_2D );
	glPopMatrix();
	glPopAttrib();
	/* Together these scale by 2 and turn 90 degrees about y around the centre (1,0,0), then move
	   up by 2. Read from the last call to the first, the point (2,0,0) becomes (1,0,0), (2,0,0),
	   (0,0,-2), (1,0,-2) and finally (1,2,-2). The two opposite turns about x set the axes for the
	   scale and cancel out while it is equal on all axes. */
	glTranslatef( 0.0000, 2.0000, 0.0000 );
	glTranslatef( 1.0000, 0.0000, 0.0000 );
	glRotatef( 90.0002, 0.0000, 1.0000, 0.0000 );
	glRotatef( 28.6479, 1.0000, 0.0000, 0.0000 );
	glScalef( 2.0000, 2.0000, 2.0000 );
	glRotatef( -28.6479, 1.0000, 0.0000, 0.0000 );
	glTranslatef( -1.0000, 0.0000, 0.0000 );
	/* The constant picks the branch to draw, here glDrawWheel. Changing it to 0 would give the
	   cube, and a value without a case draws nothing. */
	switch( 1 )
	{
		case 0:
			glObjCube( 2.0000, 2.0000, 2.0000, 0 );
			break;

		case 1:
			glDrawWheel();
			break;

		case 2:
			glDrawWheel();
			break;

		default:
				break;
	} /* End switch(); */
		/* Clockwise now counts as the front. It has to follow the switch, because glDrawWheel sets
		   GL_CCW before saving its state. The triangle below is clockwise seen from -z, so that is
		   its front side. */
		glFrontFace( GL_CW );
		/* Added on top of the transforms above and also applied to the points, the square and the
		   matrix group below. */
		glTranslatef( 1.0000, 0.0000, 0.0000 );
		glScalef( 1.0000, 2.0000, 1.0000 );
		__m[0] = 1.0000;	__m[1] = 0.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
		glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
		glBegin( GL_TRIANGLES );
			glNormal3f( 0.0000, 1.0000, 0.0000 );
			__m[0] = 0.0000;	__m[1] = 1.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glVertex3f( 0.0000, 0.0000, 0.0000 );
			glNormal3f( 1.0000, 0.0000, 0.0000 );
			__m[0] = 1.0000;	__m[1] = 0.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glVertex3f( 1.0000, 0.0000, 0.0000 );
			glNormal3f( 0.0000, 0.0000, -1.0000 );
			__m[0] = 0.0000;	__m[1] = 1.0000;	__m[2] = 0.0000;	__m[3] = 1.0000;
			glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );
			glVertex3f( 1.0000, 1.0000, 0.0000 );
		glEnd();

		/* With lighting off, glColor4f sets the colour directly. The points have no normals to be
		   lit by. Lighting must be turned on again for the shapes that follow. */
		glDisable( GL_LIGHTING );
		glBegin( GL_POINTS );
		glColor4f( 0.0000, 1.0000, 0.0000, 1.0000 );
			glVertex3f( 1.0000, 0.0000, 0.0000 );

			glColor4f( 1.0000, 0.0000, 0.0000, 1.0000 );
			glVertex3f( 1.0000, 1.0000, 0.0000 );

			glColor4f( 0.0000, 1.0000, 0.0000, 1.0000 );
			glVertex3f( 0.0000, 1.0000, 0.0000 );

			glColor4f( 1.0000, 0.0000, 0.0000, 1.0000 );
		glEnd();
		glEnable( GL_LIGHTING );
	glBegin( GL_TRIANGLES );
		glNormal3f( 0.0000, 0.0000, 1.0000 );
		glVertex3f( 0.0000, 0.0000, 0.0000 );
		glVertex3f( 1.0000, 0.0000, 0.0000 );
		glVertex3f( 1.0000, 1.0000, 0.0000 );
		glNormal3f( 0.0000, 0.0000, 1.0000 );
		glVertex3f( 1.0000, 1.0000, 0.0000 );
		glVertex3f( 0.0000, 1.0000, 0.0000 );
		glVertex3f( 0.0000, 0.0000, 0.0000 );
	glEnd();
	glPushMatrix();

		/* OpenGL stores matrices by column, so elements 12 to 14 hold the translation: this matrix
		   moves the origin to (1,2,3). glMultMatrixf combines it with the current matrix and does
		   not replace that. */
		__matrix[0] = 1.0000; __matrix[1] = 0.0000; __matrix[2] = 0.0000; __matrix[3] = 0.0000;
		__matrix[4] = 0.0000; __matrix[5] = 1.0000; __matrix[6] = 0.0000; __matrix[7] = 0.0000;
		__matrix[8] = 0.0000; __matrix[9] = 0.0000; __matrix[10] = 1.0000; __matrix[11] = 0.0000;
		__matrix[12] = 1.0000; __matrix[13] = 2.0000; __matrix[14] = 3.0000; __matrix[15] = 1.0000;
		glMultMatrixf( __matrix );

		/* The spotlight is placed through the matrix current here, so it moves with the
		   translation above. It has to be set before the shapes it should light. */
		glDrawSpot();
		glDrawSpot();
		glDrawCorners();
		glDisable( GL_LIGHTING );
		glPolygonMode( GL_FRONT_AND_BACK, GL_LINE );
		glColor4f( 0.8000, 0.8000, 0.8000, 1.0000 );
		/* The first point is repeated at the end to close the outline, as a line strip does not
		   close itself. */
		glBegin( GL_LINE_STRIP );
			glVertex3f( 0.0000, 0.0000, 0.0000 );
			glVertex3f( 2.0000, 0.0000, 0.0000 );
			glVertex3f( 2.0000, 2.0000, 0.0000 );
			glVertex3f( 0.0000, 0.0000, 0.0000 );
		glEnd();
		glPolygonMode( GL_FRONT_AND_BACK, GL_FILL );
		glEnable( GL_LIGHTING );
		/* The constant 0 picks the cube. Its own push and pop keep its state changes apart from
		   the shapes after the switch. */
		switch( 0 )
		{
			case 0:
				glFrontFace( GL_CCW );
				glPushAttrib( GL_ALL_ATTRIB_BITS );
				glPushMatrix();
					glObjCube( 2.0000, 2.0000, 2.0000, 0 );
				glPopMatrix();
				glPopAttrib();
				break;

			case 1:
				glObjSphere( 1.0000, OUTSIDE );
				break;

			default:
					break;
		} /* End switch(); */
		glFrontFace( GL_CCW );
		glPushAttrib( GL_ALL_ATTRIB_BITS );
		glPushMatrix();
			glObjCube( 2.0000, 2.0000, 2.0000, 0 );
		glPopMatrix();
		glPopAttrib();
		glDrawWheel_A();
		glDrawWheel_A();
		glTextureImage_A();
		glObjCone( 1.0000, 2.0000, (BOTTOM|TEXTURE_ON) );
		glObjCube( 2.0000, 2.0000, 2.0000, TEXTURE_ON );
	glPopMatrix();
	/* Outside any attribute push, so the caller gets texturing switched off. */
	glDisable( GL_TEXTURE_2D );
	glFrontFace( GL_CCW );
}
