// The loop of a point set: the points of its range, each followed by the
// next colour when the binding colours every point.
#include <algorithm>
#include <string>
#include <vector>

#include "geometry/loop_writing.h"

bool WritePointSetLoop(Conversion& conv, const PointRun& run, const LoopContext& context, OutputFile& out) {
    const std::int32_t count = run.end - run.first;
    // The floor of 1 turns an empty run away even when the minimum is 0.
    if (count < std::max<std::int32_t>(context.minimum, 1)) return false;
    LoopFloats floats(context.precision, conv.pool);
    // Only the run's own points are copied, so the generated loop counts from 0: first 2 and end 5
    // give 3 points, read from value 6 on. Both adds come before any output, so a failure leaves
    // `out` untouched.
    if (!floats.add(run.points.values + 3 * static_cast<std::int64_t>(run.first), 3 * count)) return false;
    const bool coloured = run.perPoint && run.colours.size > 0;
    const std::int64_t colours = floats.count();
    // The whole colour list goes in, since the wrap can reach entries before the starting colour.
    if (coloured && !floats.add(run.colours.values, 4 * run.colours.size)) return false;

    std::vector<std::string> locals = {FloatsAt("loopPoints", 0)};
    if (coloured) {
        locals.push_back(FloatsAt("loopColours", colours));
        locals.push_back("int loopColour = " + Text(run.colour) + ";");
    }
    locals.push_back("const GLfloat *loopVector;");
    locals.push_back("int loopPoint;");
    WriteLoopData(conv.pool, out, context.depth, floats, LoopInts{}, locals);
    const long d = context.depth + 1;
    WriteLoopLine(out, d, "for ( loopPoint = 0; loopPoint < " + Text(count) + "; ++loopPoint ) {");
    WriteTableCall(out, d + 1, "loopPoints", 3, "loopPoint", "glVertex3f");
    if (coloured) {
        WriteTableCall(out, d + 1, "loopColours", 4, "loopColour", "glColor4f");
        // With 3 colours and a start of 1, the points are followed by colours 1, 2, 0, 1. The
        // equality test needs a start below the list's size, which WritePoints ensures.
        WriteLoopLine(out, d + 1, "if ( ++loopColour == " + Text(run.colours.size) + " ) loopColour = 0;");
    }
    WriteLoopLine(out, d, "}");
    WriteLoopEnd(out, context.depth);
    return true;
}
