/* A recording stand-in for the GL entry points that generated code calls,
   linked instead of libGL. It follows the matrix stacks and counts what
   would be drawn: triangles (a quad as 2, an n-vertex polygon or fan or
   strip as n - 2), segments (GL_LINES pairs, a line strip of n points as
   n - 1, a loop as n), points, library shapes, and the world-space bounding
   box of every vertex and of every library shape's own box. Misuse that a
   real GL would refuse or that leaves state unbalanced counts as a fault,
   and each fault is described on standard error as it happens. With the
   environment variable KESTREL_GL_CALL_LOG naming a file, every call and
   its arguments are also written there, one line each, from RecorderReset
   to RecorderFinish: two programs made the same calls when their logs are
   equal. */
#ifndef KESTREL_GL_RECORDER_H
#define KESTREL_GL_RECORDER_H

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Forgets everything recorded and resets every matrix stack to identity;
   opens the call log (see above). */
void RecorderReset(void);

/* Closes the recording: counts what is still open or unbalanced as faults;
   closes the call log. */
void RecorderFinish(void);

/* Writes the report, one "key value" line each: triangles, segments,
   points, shapes, faults, incomplete (primitives with vertices left over),
   nonfinite (vertices left out of the box), matrix_depth and attrib_depth
   (the deepest modelview and attribute stacks, the base matrix counting 1),
   and last "box minx miny minz maxx maxy maxz" (or "box empty"). */
void RecorderReport(FILE *out);

#ifdef __cplusplus
}
#endif

#endif
