/*
 * Writes boxes, cylinders and cones into the generated code as glBegin/glEnd polygons, so that a
 * material step can come between their parts. A builder first resets the material cursors and
 * settles blending, then writes a heading and its parts, with a step ahead of each. The round
 * shapes compute a ring of 16 points beforehand, which their sides and disks share. The cylinder
 * and cone step outside glBegin, the box inside it, which is why blending has to be settled early.
 */
#include "appearance/inline_builders.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "appearance/material_step.h"
#include "appearance/material_writes.h"
#include "conversion/conversion.h"
#include "conversion/code_writer.h"
#include "base/vector_math.h"
#include "reader/number_text.h"

namespace {
constexpr int kRingPoints = 16;

// Angle of ring point i. The constants are kept as the shapes have always
// been drawn: a decimal 2 pi and a step of 1/15 for 16 points, so the last
// point lands a hair before the first (its sine is a tiny negative number).
double RingAngle(int i) { return (static_cast<double>(i) * 6.283185307) * 0.06666666666666667; }

void AddDepth(Conversion& conv, int delta) { conv.object.depth = static_cast<std::int16_t>(conv.object.depth + delta); }

// The shapes are written only for bindings that step materials: blending is
// decided once for the shape, since the box steps inside its bracket.
void StartShape(Conversion& conv) {
    // A shape starts at entry 0 of the lists, wherever the one before it stopped.
    SetMaterialCursors(conv, 0);
    DecideSetBlending(conv);
}

// DECIDED_FOR_SET keeps glEnable and glDisable out of the step; GL forbids them between glBegin
// and glEnd, where the box steps.
void Step(Conversion& conv) { MaterialStep(conv, StepBlending::DECIDED_FOR_SET); }

// PART_ALL overrides the other bits: flags 1 draws every part, flags 12 the bottom and sides but
// not the top.
bool HasPart(int flags, int part) { return (flags & (PART_ALL | part)) != 0; }

// ----- box

struct BoxFace {
    const char* comment;
    const char* normal;
    signed char corners[4][3];  // signs of the half sizes
};

// Corners run counter-clockwise seen from outside, GL's default front side. Reversing them would
// turn a face inwards, against its normal.
constexpr BoxFace kBoxFaces[] = {
    {"/* Front Face. */\n", "glNormal3f( 0.0, 0.0, 1.0 );\n", {{-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}}},
    {"/* Back Face. */\n", "glNormal3f( 0.0, 0.0, -1.0 );\n", {{1, 1, -1}, {1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}}},
    {"/* Left Face. */\n", "glNormal3f( -1.0, 0.0, 0.0 );\n", {{-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}}},
    {"/* Right Face. */\n", "glNormal3f( 1.0, 0.0, 0.0 );\n", {{1, 1, 1}, {1, -1, 1}, {1, -1, -1}, {1, 1, -1}}},
    {"/* Top Face. */\n", "glNormal3f( 0.0, 1.0, 0.0 );\n", {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}}},
    {"/* Bottom Face. */\n", "glNormal3f( 0.0, -1.0, 0.0 );\n", {{-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}}},
};

float Signed(signed char sign, float half) { return sign < 0 ? -half : half; }

void WriteBoxFace(Conversion& conv, const BoxFace& face, const float (&half)[3], bool last) {
    WriteIndentedLine(conv, face.comment);
    Step(conv);
    WriteIndentedLine(conv, face.normal);
    for (int k = 0; k < 4; ++k) {
        // The table's signs pick the side of the centre: width 4 gives half[0] = 2, so a corner
        // sign of -1 is written as x = -2.
        WriteIndented(conv, "glVertex3f( %.*f, %.*f, %.*f );\n", Signed(face.corners[k][0], half[0]),
                      Signed(face.corners[k][1], half[1]), Signed(face.corners[k][2], half[2]));
    }
    // A blank line between the faces.
    if (!last) WriteCode(conv, "\n");
}

// ----- cylinder

struct CylinderRing {
    // Sine and cosine also serve as the side normals, so they are kept without the radius.
    float s[kRingPoints];
    float c[kRingPoints];
    float x[kRingPoints];  // r * s, formed from the stored floats
    float z[kRingPoints];  // r * c
};

void MakeCylinderRing(float r, CylinderRing& ring) {
    for (int i = 0; i < kRingPoints; ++i) {
        double angle = RingAngle(i);
        ring.s[i] = RoundToFloat(std::sin(angle));
        ring.c[i] = RoundToFloat(std::cos(angle));
        ring.x[i] = RoundToFloat(static_cast<double>(r) * static_cast<double>(ring.s[i]));
        ring.z[i] = RoundToFloat(static_cast<double>(r) * static_cast<double>(ring.c[i]));
    }
}

// One upright edge of the wall, between y = 0 and minusH. A call with topFirst true, then one with
// false for the next point, gives top, bottom, bottom, top: one quad, counter-clockwise from
// outside.
void WriteSideEdge(Conversion& conv, const CylinderRing& ring, int i, float minusH, bool topFirst) {
    WriteIndented(conv, "\t\tglNormal3f( %.*f, 0.0, %.*f );\n", ring.s[i], ring.c[i]);
    if (topFirst) WriteIndented(conv, "\t\tglVertex3f( %.*f, 0.0, %.*f );\n", ring.x[i], ring.z[i]);
    WriteIndented(conv, "\t\tglVertex3f( %.*f, %.*f, %.*f );\n", ring.x[i], minusH, ring.z[i]);
    if (!topFirst) WriteIndented(conv, "\t\tglVertex3f( %.*f, 0.0, %.*f );\n", ring.x[i], ring.z[i]);
}

void WriteCylinderSides(Conversion& conv, const CylinderRing& ring, float h) {
    WriteIndented(conv, "glPushMatrix();\n");
    // The wall is written from 0 down to -h, so moving it up by half centres it: h = 2 spans 1 to
    // -1.
    WriteIndented(conv, "\tglTranslatef( 0.0, %.*f, 0.0 );\n", h * 0.5f);
    WriteIndented(conv, "\tglBegin( GL_QUADS );\n");
    // Fifteen quads go the whole way round, because point 15 falls almost on point 0. Neighbouring
    // quads repeat their shared edge with the same normal, which lets the wall shade smoothly.
    for (int k = 0; k < kRingPoints - 1; ++k) {
        WriteSideEdge(conv, ring, k, -h, true);
        WriteSideEdge(conv, ring, k + 1, -h, false);
    }
    WriteSideEdge(conv, ring, 0, -h, true);
    WriteIndented(conv, "\tglEnd();\n");
    WriteIndented(conv, "glPopMatrix();\n");
}

// A disk of the cylinder: the rim walked forwards for the top, backwards for
// the bottom, so that both face outwards.
void WriteCylinderDisk(Conversion& conv, const CylinderRing& ring, float offset, const char* normal, bool forwards) {
    WriteIndented(conv, "glPushMatrix();\n");
    WriteIndented(conv, "\tglTranslatef( 0.0, %.*f, 0.0 );\n", offset);
    WriteIndented(conv, "\tglBegin( GL_TRIANGLE_FAN );\n");
    WriteIndentedLine(conv, normal);
    WriteIndented(conv, "\t\tglVertex3f( 0.0,  0.0, 0.0 );\n");
    for (int n = 0; n <= kRingPoints; ++n) {
        // Seventeen rim points close the fan: forwards 0, 1 ... 15, 0 and backwards 0, 15 ... 1,
        // 0. The remainder brings 16 back to 0.
        int i = forwards ? n % kRingPoints : (kRingPoints - n) % kRingPoints;
        WriteIndented(conv, "\t\tglVertex3f( %.*f, 0.0, %.*f );\n", ring.x[i], ring.z[i]);
    }
    WriteIndented(conv, "\tglEnd();\n");
    WriteIndented(conv, "glPopMatrix();\n");
}

// ----- cone

struct ConeRing {
    float p[kRingPoints][3];
    // Flat normals: n[i] belongs to the facet from point i to point i + 1, except for the last
    // point.
    float n[kRingPoints][3];
};

void MakeConeRing(float r, float h, ConeRing& ring) {
    for (int i = 0; i < kRingPoints; ++i) {
        double angle = RingAngle(i);
        // Rounded once, after multiplying by the unrounded sine, unlike the cylinder's ring; the
        // last digits of the two can differ.
        ring.p[i][0] = RoundToFloat(static_cast<double>(r) * std::sin(angle));
        ring.p[i][1] = 0.0f;
        ring.p[i][2] = RoundToFloat(static_cast<double>(r) * std::cos(angle));
    }
    const float apex[3] = {0.0f, h, 0.0f};
    for (int i = 0; i < kRingPoints - 1; ++i) GetTriangleNormal(apex, ring.p[i], ring.p[i + 1], ring.n[i]);
    // Point 15 reuses the facet of points 14 and 15. It nearly coincides with point 0, and a
    // triangle that thin would give no reliable normal.
    GetTriangleNormal(apex, ring.p[kRingPoints - 2], ring.p[kRingPoints - 1], ring.n[kRingPoints - 1]);
}

void WriteConePoint(Conversion& conv, const float (&p)[3]) {
    WriteIndented(conv, "\t\tglVertex3f( %.*f, %.*f, %.*f );\n", p[0], p[1], p[2]);
}

void WriteConeNormal(Conversion& conv, const float (&n)[3]) {
    WriteIndented(conv, "\t\tglNormal3f( %.*f, %.*f, %.*f );\n", n[0], n[1], n[2]);
}

void WriteConeSides(Conversion& conv, const ConeRing& ring, float h) {
    WriteIndented(conv, "glPushMatrix();\n");
    WriteIndented(conv, "\tglTranslatef( 0.0, %.*f, 0.0 );\n", -h * 0.5f);
    WriteIndented(conv, "\tglBegin( GL_TRIANGLE_FAN );\n");
    WriteConePoint(conv, {0.0f, h, 0.0f});
    for (int i = 0; i < kRingPoints; ++i) {
        WriteConeNormal(conv, ring.n[i]);
        WriteConePoint(conv, ring.p[i]);
    }
    WriteConeNormal(conv, ring.n[0]);
    WriteConePoint(conv, ring.p[0]);
    WriteIndented(conv, "\tglEnd();\n");
    WriteIndented(conv, "glPopMatrix();\n");
}

void WriteConeBottom(Conversion& conv, const ConeRing& ring, float h) {
    WriteIndented(conv, "glPushMatrix();\n");
    WriteIndented(conv, "\tglTranslatef( 0.0, %.*f, 0.0 );\n", -h * 0.5f);
    WriteIndented(conv, "\tglBegin( GL_TRIANGLE_FAN );\n");
    WriteIndented(conv, "\t\tglNormal3f( 0.0, -1.0, 0.0 );\n");
    WriteIndented(conv, "\t\tglVertex3f( 0.0,  0.0, 0.0 );\n");
    // Walked backwards so that the disk faces down. No closing point is written, as point 15
    // already lies almost on point 0.
    for (int i = kRingPoints - 1; i >= 0; --i) WriteConePoint(conv, ring.p[i]);
    WriteIndented(conv, "\tglEnd();\n");
    WriteIndented(conv, "glPopMatrix();\n");
}
}  // namespace

void WriteInlineBox(Conversion& conv, float width, float height, float boxDepth) {
    StartShape(conv);
    const float half[3] = {width * 0.5f, height * 0.5f, boxDepth * 0.5f};
    WriteCode(conv, "\n");
    WriteIndented(conv, "/* Draw a box width: %.*f height: %.*f depth: %.*f. */\n", width, height, boxDepth);
    WriteIndented(conv, "glPushMatrix();\n");
    WriteIndented(conv, "glBegin( GL_QUADS );\n");
    // Two levels, for glPushMatrix and glBegin; the two -1 calls below take them back, so depth
    // ends where it began.
    AddDepth(conv, 2);
    const int faces = static_cast<int>(std::size(kBoxFaces));
    for (int f = 0; f < faces; ++f) WriteBoxFace(conv, kBoxFaces[f], half, f == faces - 1);
    AddDepth(conv, -1);
    WriteIndented(conv, "glEnd();\n");
    WriteIndented(conv, "glPopMatrix();\n");
    AddDepth(conv, -1);
}

void WriteInlineCylinder(Conversion& conv, float radius, float height, int flags) {
    StartShape(conv);
    CylinderRing ring;
    MakeCylinderRing(radius, ring);
    WriteCode(conv, "\n");
    WriteIndented(conv, "/* Draw a cylinder radius: %.*f height: %.*f. */\n", radius, height);
    WriteIndented(conv, "/* Draw the sides of the cylinder. */\n");
    // Steps run even for parts that are not drawn, which ties colours to parts: sides take entry
    // 0, top 1, bottom 2. With two diffuse entries the bottom wraps back to entry 0.
    Step(conv);
    if (HasPart(flags, PART_SIDES)) WriteCylinderSides(conv, ring, height);
    WriteCode(conv, "\n");
    WriteIndented(conv, "/* Draw the top of the cylinder. */\n");
    Step(conv);
    if (HasPart(flags, PART_TOP))
        WriteCylinderDisk(conv, ring, height * 0.5f, "\t\tglNormal3f( 0.0, 1.0, 0.0 );\n", true);
    WriteCode(conv, "\n");
    WriteIndented(conv, "/* Draw the bottom of the cylinder. */\n");
    Step(conv);
    if (HasPart(flags, PART_BOTTOM))
        WriteCylinderDisk(conv, ring, -height * 0.5f, "\t\tglNormal3f( 0.0, -1.0, 0.0 );\n", false);
}

void WriteInlineCone(Conversion& conv, float bottomRadius, float height, int flags) {
    StartShape(conv);
    ConeRing ring;
    MakeConeRing(bottomRadius, height, ring);
    WriteCode(conv, "\n");
    WriteIndented(conv, "/* Draw a cone radius: %.*f height: %.*f. */\n", bottomRadius, height);
    WriteIndented(conv, "/* Draw the sides of the cone. */\n");
    Step(conv);
    if (HasPart(flags, PART_SIDES)) WriteConeSides(conv, ring, height);
    WriteIndented(conv, "/* Draw the bottom of the cone. */\n");
    // The second step, so the bottom takes entry 1, or entry 0 again when a list holds just one.
    Step(conv);
    if (HasPart(flags, PART_BOTTOM)) WriteConeBottom(conv, ring, height);
}
