/* Calls one scene's drawing function against the recorder and prints what
   it drew. The function's name comes from the build: -DKESTREL_DRAW=name. */
#include <stdio.h>

#include "gl_recorder.h"

#ifndef KESTREL_DRAW
#error "compile with -DKESTREL_DRAW=<drawing function>"
#endif

void KESTREL_DRAW(void);

int main(void) {
    RecorderReset();
    KESTREL_DRAW();
    RecorderFinish();
    RecorderReport(stdout);
    return 0;
}
