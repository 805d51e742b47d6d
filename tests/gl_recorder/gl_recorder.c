/* The recording stand-in for libGL and the shape library (see gl_recorder.h).
   Matrices are kept in double, column-major as GL keeps them, so the box is
   not blurred by the recorder's own rounding. */
#include "gl_recorder.h"

#include <GL/gl.h>
#include <math.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#include "glObj.h"
#include "glUtils.h"

/* Only the first 20 faults are printed; the count in `faults` goes on past that. */
enum { kModes = 3, kMaxFaultLines = 20 };

/* One growable stack in a flat array: matrix i starts at entries + 16 * i. After RecorderReset the
   depth stays at 1 or more, because glPopMatrix will not remove the base matrix. Growing can move
   `entries`, so a pointer from Current must not be kept across glPushMatrix. */
typedef struct {
    double *entries; /* 16 per matrix; the last matrix is the current one */
    size_t depth;    /* matrices held, at least 1 */
    size_t capacity;
    size_t deepest;
} MatrixStack;

static MatrixStack stacks[kModes]; /* modelview, projection, texture */
/* Index into `stacks` of the matrix that the matrix calls change; AddPoint uses stack 0 whatever
   this is. */
static int mode;
static int inside;     /* between glBegin and glEnd */
static GLenum primitive;
static long vertices;  /* of the open primitive */
/* Counted from 0, unlike the matrix stacks, whose base matrix counts as 1. */
static long attribDepth, attribDeepest;
static long triangles, segments, points, shapes, faults, incomplete, nonfinite;
/* While this is 0, boxMin and boxMax hold nothing meaningful and must not be read. */
static int boxSet;
static double boxMin[3], boxMax[3];

/* The call log: with KESTREL_GL_CALL_LOG naming a file, every call is
   written there, one line each, its name and its arguments (floats in hex,
   so that two logs are equal only when every value is the same float). */
static FILE *callLog;

/* Logs `name` with arguments of the kinds in `kinds`: 'f' a float (passed
   as double), 'e' an enum or bit mask, 'i' an int, 'v' a float array with
   its length before it as an int. */
static void LogCall(const char *name, const char *kinds, ...) {
    va_list args;
    /* With no log open the arguments are never touched. Otherwise `kinds` must match what the
       caller passes in type and order, since va_arg cannot check it. */
    if (!callLog) return;
    fputs(name, callLog);
    va_start(args, kinds);
    for (; *kinds; ++kinds) {
        if (*kinds == 'f') {
            fprintf(callLog, " %a", va_arg(args, double));
        } else if (*kinds == 'e') {
            fprintf(callLog, " 0x%x", va_arg(args, unsigned));
        } else if (*kinds == 'i') {
            fprintf(callLog, " %d", va_arg(args, int));
        } else {
            /* The length has to be fetched before the pointer, in the order the caller passed
               them. */
            int n = va_arg(args, int), k;
            const GLfloat *values = va_arg(args, const GLfloat *);
            for (k = 0; k < n; ++k) fprintf(callLog, " %a", (double)values[k]);
        }
    }
    va_end(args);
    fputc('\n', callLog);
}

static void Fault(const char *what) {
    if (faults < kMaxFaultLines) fprintf(stderr, "gl_recorder: fault: %s\n", what);
    ++faults;
}

/* Top matrix of a stack: at depth 3 it starts at entries + 32. */
static double *Current(int which) { return stacks[which].entries + 16 * (stacks[which].depth - 1); }

static void SetIdentity(double *m) {
    int i;
    /* The diagonal of a 4 by 4 matrix sits at 0, 5, 10 and 15, the multiples of 5. */
    for (i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

/* A call that GL refuses between glBegin and glEnd. */
static int Refused(const char *name) {
    if (!inside) return 0;
    /* Names the refused call, as the text given to Fault is the same for all of them. Callers
       return on 1 where they would otherwise change recorded state. */
    fprintf(stderr, "gl_recorder: %s between glBegin and glEnd\n", name);
    Fault("call refused between glBegin and glEnd");
    return 1;
}

/* Must run before any drawing call, because the matrix stacks have no memory until then. A later
   reset keeps the memory already allocated and only rewinds the depths. */
void RecorderReset(void) {
    int i;
    const char *logPath = getenv("KESTREL_GL_CALL_LOG");
    if (callLog) fclose(callLog);
    /* If the file cannot be opened, callLog is NULL and the run simply goes unlogged. Mode "w"
       discards an earlier log of that name. */
    callLog = logPath ? fopen(logPath, "w") : NULL;
    for (i = 0; i < kModes; ++i) {
        if (!stacks[i].entries) {
            stacks[i].capacity = 64;
            stacks[i].entries = malloc(16 * sizeof(double) * stacks[i].capacity);
            if (!stacks[i].entries) abort();
        }
        stacks[i].depth = 1;
        stacks[i].deepest = 1;
        SetIdentity(stacks[i].entries);
    }
    mode = 0;
    inside = 0;
    vertices = 0;
    attribDepth = attribDeepest = 0;
    triangles = segments = points = shapes = faults = incomplete = nonfinite = 0;
    /* The old limits need no clearing: the first point added overwrites them all. */
    boxSet = 0;
}

/* Has to come before RecorderReport, or the faults found here are missing from the report. A
   primitive still open gives a fault but is not counted as triangles, segments or points, though
   its vertices are already in the box. */
void RecorderFinish(void) {
    int i;
    if (inside) Fault("glBegin never ended");
    for (i = 0; i < kModes; ++i)
        if (stacks[i].depth != 1) Fault("matrix pushes and pops do not balance");
    if (attribDepth != 0) Fault("attribute pushes and pops do not balance");
    if (callLog) fclose(callLog);
    callLog = NULL;
}

/* Negative zero equals 0.0, so it is written as "0" and not "-0". */
static void WriteNumber(FILE *out, double value) { fprintf(out, " %.9g", value == 0.0 ? 0.0 : value); }

/* Only the modelview stack's greatest depth is reported, not those of projection and texture. */
void RecorderReport(FILE *out) {
    int i;
    fprintf(out, "triangles %ld\nsegments %ld\npoints %ld\nshapes %ld\nfaults %ld\n", triangles, segments, points,
            shapes, faults);
    fprintf(out, "incomplete %ld\nnonfinite %ld\nmatrix_depth %lu\nattrib_depth %ld\n", incomplete, nonfinite,
            (unsigned long)stacks[0].deepest, attribDeepest);
    if (!boxSet) {
        fprintf(out, "box empty\n");
        return;
    }
    fprintf(out, "box");
    for (i = 0; i < 3; ++i) WriteNumber(out, boxMin[i]);
    for (i = 0; i < 3; ++i) WriteNumber(out, boxMax[i]);
    fprintf(out, "\n");
}

/* Adds the model-space point to the box, through the modelview matrix. */
static void AddPoint(double x, double y, double z) {
    const double *m = Current(0);
    double p[3], w;
    int i;
    /* Column-major layout puts row i at m[i], m[4 + i], m[8 + i] and m[12 + i], the last being the
       translation. */
    for (i = 0; i < 3; ++i) p[i] = m[i] * x + m[4 + i] * y + m[8 + i] * z + m[12 + i];
    w = m[3] * x + m[7] * y + m[11] * z + m[15];
    /* Translations, scales and rotations leave w at 1, so the division matters only for matrices
       loaded through glMultMatrixf. A w of 0 is left undivided. */
    if (w != 1.0 && w != 0.0)
        for (i = 0; i < 3; ++i) p[i] /= w;
    /* One bad coordinate drops the whole point. The test comes before the box is touched, so a NaN
       or infinity cannot get into the limits. */
    for (i = 0; i < 3; ++i)
        if (!isfinite(p[i])) {
            ++nonfinite;
            return;
        }
    /* boxSet changes only after the loop, so the first point sets both limits on all three axes. */
    for (i = 0; i < 3; ++i) {
        if (!boxSet || p[i] < boxMin[i]) boxMin[i] = p[i];
        if (!boxSet || p[i] > boxMax[i]) boxMax[i] = p[i];
    }
    boxSet = 1;
}

/* Adds the box of a library shape: its local box, corner by corner. */
static void AddShape(double halfX, double halfY, double halfZ) {
    int corner;
    if (Refused("a library shape")) return;
    ++shapes;
    /* Bits 0, 1 and 2 of `corner` pick the sign of x, y and z: corner 5 is (+halfX, -halfY,
       +halfZ). All eight are needed, as a rotation can make any of them the outermost. */
    for (corner = 0; corner < 8; ++corner)
        AddPoint((corner & 1) ? halfX : -halfX, (corner & 2) ? halfY : -halfY, (corner & 4) ? halfZ : -halfZ);
}

/* Counts the primitive that glEnd closes; `left` is what no whole part used. */
static void CountPrimitive(void) {
    /* Seven vertices give 2 triangles and 1 left over as GL_TRIANGLES, but 5 triangles and none
       left over as a fan. An empty primitive leaves nothing over and so is not incomplete. */
    long n = vertices, left = 0;
    switch (primitive) {
    case GL_POINTS: points += n; break;
    case GL_LINES: segments += n / 2; left = n % 2; break;
    case GL_LINE_STRIP: if (n >= 2) segments += n - 1; else left = n; break;
    case GL_LINE_LOOP: if (n >= 2) segments += n; else left = n; break;
    case GL_TRIANGLES: triangles += n / 3; left = n % 3; break;
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLE_FAN:
    case GL_POLYGON: if (n >= 3) triangles += n - 2; else left = n; break;
    case GL_QUADS: triangles += 2 * (n / 4); left = n % 4; break;
    /* After the first two vertices each further pair adds a quad: 7 vertices make 2 quads, or 4
       triangles, with 1 left over. */
    case GL_QUAD_STRIP: if (n >= 4) { triangles += 2 * ((n - 2) / 2); left = n % 2; } else left = n; break;
    default: Fault("glBegin with an unknown primitive"); break;
    }
    /* Adds one per primitive, however many vertices are left over. */
    if (left) ++incomplete;
}

/* Multiplies the current matrix by `b` (column-major) on the right. */
static void MultiplyCurrent(const double *b) {
    /* The product is built in `r` because every entry of `a` is read for more than one result.
       Multiplying on the right means the latest transform is applied to points first, as in GL. */
    double *a = Current(mode), r[16];
    int row, col, k;
    for (col = 0; col < 4; ++col)
        for (row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
            r[col * 4 + row] = sum;
        }
    memcpy(a, r, sizeof r);
}

void GLAPIENTRY glBegin(GLenum mode_) {
    LogCall("glBegin", "e", mode_);
    /* A nested glBegin counts as a fault, but the primitive it interrupts is still counted before
       the new one starts from zero vertices. */
    if (inside) {
        Fault("glBegin inside glBegin");
        CountPrimitive();
    }
    inside = 1;
    primitive = mode_;
    vertices = 0;
}

void GLAPIENTRY glEnd(void) {
    LogCall("glEnd", "");
    if (!inside) {
        Fault("glEnd without glBegin");
        return;
    }
    CountPrimitive();
    inside = 0;
}

void GLAPIENTRY glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    LogCall("glVertex3f", "fff", (double)x, (double)y, (double)z);
    if (!inside) {
        Fault("glVertex3f outside glBegin and glEnd");
        return;
    }
    /* A vertex counts towards its primitive even when AddPoint leaves it out of the box as not
       finite. */
    ++vertices;
    AddPoint((double)x, (double)y, (double)z);
}

/* GL allows normals, texture coordinates, colours and materials between glBegin and glEnd, so
   these calls are logged without a Refused check. */
void GLAPIENTRY glNormal3f(GLfloat x, GLfloat y, GLfloat z) { LogCall("glNormal3f", "fff", (double)x, (double)y, (double)z); }
void GLAPIENTRY glTexCoord2f(GLfloat s, GLfloat t) { LogCall("glTexCoord2f", "ff", (double)s, (double)t); }
void GLAPIENTRY glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    LogCall("glColor4f", "ffff", (double)r, (double)g, (double)b, (double)a);
}
void GLAPIENTRY glMaterialf(GLenum face, GLenum name, GLfloat value) {
    LogCall("glMaterialf", "eef", face, name, (double)value);
}
void GLAPIENTRY glMaterialfv(GLenum face, GLenum name, const GLfloat *values) {
    /* GL_SHININESS takes a single float, so reading four could run past the caller's value. */
    LogCall("glMaterialfv", "eev", face, name, name == GL_SHININESS ? 1 : 4, values);
}

void GLAPIENTRY glMatrixMode(GLenum which) {
    LogCall("glMatrixMode", "e", which);
    /* Logging comes before the check here and in the other calls, so the log also holds refused
       ones. An unknown mode leaves the current one selected. */
    if (Refused("glMatrixMode")) return;
    if (which == GL_MODELVIEW) mode = 0;
    else if (which == GL_PROJECTION) mode = 1;
    else if (which == GL_TEXTURE) mode = 2;
    else Fault("glMatrixMode with an unknown mode");
}

void GLAPIENTRY glPushMatrix(void) {
    LogCall("glPushMatrix", "");
    MatrixStack *s = &stacks[mode];
    if (Refused("glPushMatrix")) return;
    /* Starting from 64, the push that would make the 65th matrix doubles the room to 128. */
    if (s->depth == s->capacity) {
        double *grown = realloc(s->entries, 2 * 16 * sizeof(double) * s->capacity);
        if (!grown) abort();
        s->entries = grown;
        s->capacity *= 2;
    }
    /* The new top starts as a copy of the old one, as GL defines it. The copy must follow the
       growth, which may have moved the array. */
    memcpy(s->entries + 16 * s->depth, s->entries + 16 * (s->depth - 1), 16 * sizeof(double));
    ++s->depth;
    if (s->depth > s->deepest) s->deepest = s->depth;
}

void GLAPIENTRY glPopMatrix(void) {
    LogCall("glPopMatrix", "");
    if (Refused("glPopMatrix")) return;
    /* Depth 1 is the base matrix; removing it would make Current point before the array. */
    if (stacks[mode].depth == 1) {
        Fault("glPopMatrix on an empty stack");
        return;
    }
    --stacks[mode].depth;
}

void GLAPIENTRY glLoadIdentity(void) {
    LogCall("glLoadIdentity", "");
    if (Refused("glLoadIdentity")) return;
    SetIdentity(Current(mode));
}

void GLAPIENTRY glMultMatrixf(const GLfloat *m) {
    LogCall("glMultMatrixf", "v", 16, m);
    double b[16];
    int i;
    if (Refused("glMultMatrixf")) return;
    for (i = 0; i < 16; ++i) b[i] = (double)m[i];
    MultiplyCurrent(b);
}

void GLAPIENTRY glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    LogCall("glTranslatef", "fff", (double)x, (double)y, (double)z);
    double b[16];
    if (Refused("glTranslatef")) return;
    SetIdentity(b);
    /* Entries 12 to 14 are the fourth column, which holds the translation. */
    b[12] = (double)x;
    b[13] = (double)y;
    b[14] = (double)z;
    MultiplyCurrent(b);
}

void GLAPIENTRY glScalef(GLfloat x, GLfloat y, GLfloat z) {
    LogCall("glScalef", "fff", (double)x, (double)y, (double)z);
    double b[16];
    if (Refused("glScalef")) return;
    SetIdentity(b);
    b[0] = (double)x;
    b[5] = (double)y;
    b[10] = (double)z;
    MultiplyCurrent(b);
}

void GLAPIENTRY glRotatef(GLfloat angle, GLfloat ax, GLfloat ay, GLfloat az) {
    LogCall("glRotatef", "ffff", (double)angle, (double)ax, (double)ay, (double)az);
    double b[16], x = (double)ax, y = (double)ay, z = (double)az;
    const double length = sqrt(x * x + y * y + z * z);
    const double radians = (double)angle * 3.14159265358979323846 / 180.0;
    const double c = cos(radians), s = sin(radians), t = 1.0 - c;
    if (Refused("glRotatef")) return;
    SetIdentity(b);
    /* Has to precede the divisions below, which would otherwise turn the matrix into NaNs. */
    if (length == 0.0) return; /* no axis: GL leaves the matrix as it is */
    x /= length;
    y /= length;
    z /= length;
    /* Rotation about the unit axis (x, y, z). For 90 degrees about z, c is nearly 0 and s is 1, so
       b[1] is 1 and b[4] is -1: the x axis turns onto y. */
    b[0] = t * x * x + c;     b[4] = t * x * y - s * z; b[8] = t * x * z + s * y;
    b[1] = t * x * y + s * z; b[5] = t * y * y + c;     b[9] = t * y * z - s * x;
    b[2] = t * x * z - s * y; b[6] = t * y * z + s * x; b[10] = t * z * z + c;
    MultiplyCurrent(b);
}

/* Nothing is saved or restored for `mask`; only the depth is followed, to find unbalanced pairs. */
void GLAPIENTRY glPushAttrib(GLbitfield mask) {
    LogCall("glPushAttrib", "e", mask);
    if (Refused("glPushAttrib")) return;
    if (++attribDepth > attribDeepest) attribDeepest = attribDepth;
}

void GLAPIENTRY glPopAttrib(void) {
    LogCall("glPopAttrib", "");
    if (Refused("glPopAttrib")) return;
    if (attribDepth == 0) {
        Fault("glPopAttrib on an empty stack");
        return;
    }
    --attribDepth;
}

/* State calls: recorded only as far as GL refuses them inside glBegin. */
void GLAPIENTRY glEnable(GLenum cap) { LogCall("glEnable", "e", cap); Refused("glEnable"); }
void GLAPIENTRY glDisable(GLenum cap) { LogCall("glDisable", "e", cap); Refused("glDisable"); }
void GLAPIENTRY glFrontFace(GLenum m) { LogCall("glFrontFace", "e", m); Refused("glFrontFace"); }
void GLAPIENTRY glCullFace(GLenum m) { LogCall("glCullFace", "e", m); Refused("glCullFace"); }
void GLAPIENTRY glPolygonMode(GLenum face, GLenum m) { LogCall("glPolygonMode", "ee", face, m); Refused("glPolygonMode"); }
void GLAPIENTRY glBlendFunc(GLenum s, GLenum d) { LogCall("glBlendFunc", "ee", s, d); Refused("glBlendFunc"); }
void GLAPIENTRY glColorMaterial(GLenum face, GLenum m) {
    LogCall("glColorMaterial", "ee", face, m);
    Refused("glColorMaterial");
}
/* How many values glLightfv reads for `name`. */
static int LightValues(GLenum name) {
    /* LogCall reads as many floats as this returns, so a count too high would read beyond the
       caller's array. */
    if (name == GL_SPOT_DIRECTION) return 3;
    if (name == GL_SPOT_EXPONENT || name == GL_SPOT_CUTOFF || name == GL_CONSTANT_ATTENUATION ||
        name == GL_LINEAR_ATTENUATION || name == GL_QUADRATIC_ATTENUATION)
        return 1;
    return 4;
}

void GLAPIENTRY glLightf(GLenum light, GLenum name, GLfloat value) {
    LogCall("glLightf", "eef", light, name, (double)value);
    Refused("glLightf");
}
void GLAPIENTRY glLightfv(GLenum light, GLenum name, const GLfloat *values) {
    LogCall("glLightfv", "eev", light, name, LightValues(name), values);
    Refused("glLightfv");
}
void GLAPIENTRY glTexParameterf(GLenum target, GLenum name, GLfloat value) {
    LogCall("glTexParameterf", "eef", target, name, (double)value);
    Refused("glTexParameterf");
}
void GLAPIENTRY glTexEnvf(GLenum target, GLenum name, GLfloat value) {
    LogCall("glTexEnvf", "eef", target, name, (double)value);
    Refused("glTexEnvf");
}
void GLAPIENTRY glPixelStorei(GLenum name, GLint value) {
    LogCall("glPixelStorei", "ei", name, value);
    Refused("glPixelStorei");
}
void GLAPIENTRY glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                             GLint border, GLenum format, GLenum type, const GLvoid *pixels) {
    /* The pixel pointer is neither logged nor read; only the size and format arguments are
       recorded. */
    LogCall("glTexImage2D", "eiiiiiee", target, level, internalFormat, width, height, border, format, type);
    (void)pixels;
    if (Refused("glTexImage2D")) return;
    if (width < 0 || height < 0) Fault("glTexImage2D with a negative size");
}

/* The shape library: each shape counts once, with its local box. */
void glObjCube(float width, float height, float depth, int flags) {
    /* AddShape wants half sizes about the origin: a width of 4 reaches from -2 to 2. `flags` only
       goes to the log and changes neither count nor box. */
    LogCall("glObjCube", "fffi", (double)width, (double)height, (double)depth, flags);
    AddShape(0.5 * (double)width, 0.5 * (double)height, 0.5 * (double)depth);
}
void glObjSphere(float radius, int flags) {
    LogCall("glObjSphere", "fi", (double)radius, flags);
    /* The cube around the sphere is what gets transformed, so under a rotation the box can exceed
       the sphere: radius 1 turned 45 degrees about z reaches about 1.414 in x and y. */
    AddShape((double)radius, (double)radius, (double)radius);
}
void glObjCylinder(float radius, float height, int flags) {
    LogCall("glObjCylinder", "ffi", (double)radius, (double)height, flags);
    /* The axis runs along y, so the radius bounds x and z and the height is centred on the origin. */
    AddShape((double)radius, 0.5 * (double)height, (double)radius);
}
void glObjCone(float bottomRadius, float height, int flags) {
    LogCall("glObjCone", "ffi", (double)bottomRadius, (double)height, flags);
    /* Boxed like a cylinder of the bottom radius, with the narrowing towards the tip ignored. */
    AddShape((double)bottomRadius, 0.5 * (double)height, (double)bottomRadius);
}

/* Opens no file: any name gives the same 1 by 1 image. The pixel is static storage shared by all
   calls, so a caller must not free it. Height comes before width in the parameters. */
unsigned char *LoadBitmapFile(const char *fileName, int *height, int *width) {
    static unsigned char pixel[3];
    /* Written directly because LogCall has no kind for strings. */
    if (callLog) fprintf(callLog, "LoadBitmapFile %s\n", fileName);
    *height = 1;
    *width = 1;
    return pixel;
}
