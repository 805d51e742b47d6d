#include "conversion/tracked_matrix.h"

#include <algorithm>

namespace {
bool SameMatrix(const Matrix4& a, const Matrix4& b) { return std::equal(a.m, a.m + 16, b.m); }
}  // namespace

void TrackedMatrix::addToInnermostDef(std::size_t depth, const Matrix4& step) {
    // Only the innermost DEF takes steps: an enclosing one at the same depth
    // takes the inner body's net effect when that body ends.
    if (openDefs_.empty() || openDefs_.back().depth != depth) return;
    openDefs_.back().effect = MultiplyMatrices(openDefs_.back().effect, step);
}

void TrackedMatrix::compose(const Matrix4& step) {
    current_ = MultiplyMatrices(current_, step);
    addToInnermostDef(depth_, step);
}

void TrackedMatrix::push() {
    ++depth_;
    if (!saved_.empty() && SameMatrix(saved_.back().matrix, current_)) ++saved_.back().repeats;
    else saved_.push_back(Saved{current_});
}

void TrackedMatrix::pop() {
    if (depth_ == 0) return;
    --depth_;
    current_ = saved_.back().matrix;
    if (--saved_.back().repeats == 0) saved_.pop_back();
}

void TrackedMatrix::openDef() { openDefs_.push_back(OpenDef{depth_, Matrix4()}); }

void TrackedMatrix::closeDef(const std::string& functionName) {
    if (openDefs_.empty()) return;
    const OpenDef body = openDefs_.back();
    openDefs_.pop_back();
    addToInnermostDef(body.depth, body.effect);
    if (IsIdentityMatrix(body.effect)) defEffects_.erase(functionName);
    else defEffects_[functionName] = body.effect;
}

void TrackedMatrix::composeUse(const std::string& functionName) {
    auto it = defEffects_.find(functionName);
    if (it != defEffects_.end()) compose(it->second);
}
