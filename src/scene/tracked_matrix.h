// The matrix the generated code builds while it draws, followed through the
// conversion so that a camera can be placed where the drawn scene puts it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "geometry/matrix_math.h"

class TrackedMatrix {
public:
    // The matrix the generated code holds at this point of the source.
    const Matrix4& current() const { return world_.current; }

    // Multiplies the matrix by `step`, as a transform's call does; a DEF
    // whose body is being read records the step too.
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
    struct Stack {
        Matrix4 current;
        std::vector<Matrix4> saved;
    };
    static void Push(Stack& stack);
    static void Pop(Stack& stack);

    Stack world_;
    std::vector<Stack> openDefs_;               // innermost last, each from the identity
    std::map<std::string, Matrix4> defEffects_;  // only the effects that are not the identity
};
