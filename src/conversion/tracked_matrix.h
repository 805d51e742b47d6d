// The matrix the generated code builds while it draws, followed through the
// conversion so that a camera can be placed where the drawn scene puts it.
//
// Only a camera reads it, and most scenes have none: the steps are kept as
// their values and multiplied out only when the matrix is read (or when too
// many wait). A group whose push and pop both wait is kept as what its pop
// does to the matrix, its inner steps dropped: they change nothing after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/matrix_math.h"

class TrackedMatrix {
public:
    // The matrix the generated code holds at this point of the source.
    const Matrix4& current();

    // The steps of glTranslatef, glRotatef and glScalef with these values.
    void translate(float x, float y, float z) { keep(StepKind::TRANSLATE, x, y, z, 0.0f); }
    void rotate(float degrees, float x, float y, float z) { keep(StepKind::ROTATE, degrees, x, y, z); }
    void scale(float x, float y, float z) { keep(StepKind::SCALE, x, y, z, 0.0f); }

    // Multiplies the matrix by `step`, as a transform's call does; the DEF
    // whose body is being read records the step when it stays in force
    // after the body.
    void compose(const Matrix4& step);

    // glPushMatrix: saves the matrix.
    void push();

    // glPopMatrix: the matrix saved last comes back; with none saved, the
    // matrix stays (GL refuses the pop).
    void pop();

    // A DEF's body begins: from here on its own effect on the matrix is
    // recorded as well.
    void openDef();

    // The body of the innermost open DEF ends: its effect is kept for the
    // USEs that call `functionName`.
    void closeDef(const std::string& functionName);

    // A USE calls `functionName` again: the matrix is multiplied by what
    // that DEF's body did to it (nothing for a name without a DEF).
    void composeUse(const std::string& functionName);

private:
    // GROUP: a push, steps that touch no DEF's effect, and the pop.
    enum class StepKind : std::uint8_t { TRANSLATE, ROTATE, SCALE, PUSH, POP, GROUP };
    // A step not yet multiplied out, with the values of its call.
    struct WaitingStep {
        StepKind kind;
        float values[4];
    };
    // Most steps kept waiting (then they are multiplied out).
    static constexpr std::size_t kMostWaiting = 1 << 14;

    // Keeps a step waiting (inline: every transform call takes one).
    void keep(StepKind kind, float a, float b, float c, float d) {
        if (waiting_.size() == kMostWaiting) settle();
        waiting_.push_back(WaitingStep{kind, {a, b, c, d}});
    }
    // Multiplies out every waiting step, in order.
    void settle();

    // Equal matrices saved one on another are kept once, counted, so that
    // deeply nested groups without transforms cost no memory per level.
    struct Saved {
        Matrix4 matrix;
        std::size_t repeats = 1;
    };
    // A DEF's body nets only the steps taken at the save depth it began at:
    // deeper ones are popped before it ends.
    struct OpenDef {
        std::size_t depth = 0;
        Matrix4 effect;
    };
    void addToInnermostDef(std::size_t depth, const Matrix4& step);
    void composeNow(const Matrix4& step);
    void pushNow();
    void popNow();
    void groupNow();

    Matrix4 current_;
    std::vector<Saved> saved_;
    std::size_t depth_ = 0;                     // pushes not yet popped
    std::vector<OpenDef> openDefs_;              // innermost last
    std::map<std::string, Matrix4> defEffects_;  // only the effects that are not the identity
    std::vector<WaitingStep> waiting_;
    std::vector<std::size_t> waitingPushes_;  // where the waiting pushes not yet popped are
    std::size_t waitingDepth_ = 0;            // depth_ once the waiting steps are taken
};
