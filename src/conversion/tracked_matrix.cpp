#include "conversion/tracked_matrix.h"

#include <algorithm>

namespace {
bool SameMatrix(const Matrix4& a, const Matrix4& b) { return std::equal(a.m, a.m + 16, b.m); }
}  // namespace

const Matrix4& TrackedMatrix::current() {
    settle();
    return current_;
}

void TrackedMatrix::settle() {
    for (const WaitingStep& step : waiting_) {
        // The matrices are built in double from the steps' float values.
        const auto v = [&step](int i) { return static_cast<double>(step.values[i]); };
        switch (step.kind) {
        case StepKind::TRANSLATE: composeNow(TranslationMatrix(v(0), v(1), v(2))); break;
        case StepKind::ROTATE: composeNow(RotationMatrix(v(0), v(1), v(2), v(3))); break;
        case StepKind::SCALE: composeNow(ScaleMatrix(v(0), v(1), v(2))); break;
        case StepKind::PUSH: pushNow(); break;
        case StepKind::POP: popNow(); break;
        case StepKind::GROUP: groupNow(); break;
        }
    }
    waiting_.clear();
    waitingPushes_.clear();
}

void TrackedMatrix::addToInnermostDef(std::size_t depth, const Matrix4& step) {
    // Only the innermost DEF takes steps: an enclosing one at the same depth
    // takes the inner body's net effect when that body ends.
    if (openDefs_.empty() || openDefs_.back().depth != depth) return;
    openDefs_.back().effect = MultiplyMatrices(openDefs_.back().effect, step);
}

void TrackedMatrix::composeNow(const Matrix4& step) {
    current_ = MultiplyMatrices(current_, step);
    addToInnermostDef(depth_, step);
}

void TrackedMatrix::compose(const Matrix4& step) {
    settle();
    composeNow(step);
}

void TrackedMatrix::pushNow() {
    ++depth_;
    if (!saved_.empty() && SameMatrix(saved_.back().matrix, current_)) ++saved_.back().repeats;
    else saved_.push_back(Saved{current_});
}

void TrackedMatrix::popNow() {
    if (depth_ == 0) return;
    --depth_;
    current_ = saved_.back().matrix;
    if (--saved_.back().repeats == 0) saved_.pop_back();
}

void TrackedMatrix::groupNow() {
    // pushNow, steps, popNow: the saves and the depth are as before, and the
    // matrix is the one saved, which is the top save when that compares equal.
    if (!saved_.empty() && SameMatrix(saved_.back().matrix, current_)) current_ = saved_.back().matrix;
}

void TrackedMatrix::push() {
    if (waiting_.size() == kMostWaiting) settle();
    waitingPushes_.push_back(waiting_.size());
    waiting_.push_back(WaitingStep{StepKind::PUSH, {}});
    ++waitingDepth_;
}

void TrackedMatrix::pop() {
    // Steps between the push and the pop are taken one save deeper than the
    // push: an open DEF as deep as that would take them into its effect.
    const bool deeperDef = !openDefs_.empty() && openDefs_.back().depth >= waitingDepth_;
    if (waitingPushes_.empty() || deeperDef) {
        keep(StepKind::POP, 0.0f, 0.0f, 0.0f, 0.0f);
    } else {
        waiting_.resize(waitingPushes_.back());
        waitingPushes_.pop_back();
        waiting_.push_back(WaitingStep{StepKind::GROUP, {}});
    }
    if (waitingDepth_ > 0) --waitingDepth_;
}

void TrackedMatrix::openDef() {
    settle();
    openDefs_.push_back(OpenDef{depth_, Matrix4()});
}

void TrackedMatrix::closeDef(const std::string& functionName) {
    settle();
    if (openDefs_.empty()) return;
    const OpenDef body = openDefs_.back();
    openDefs_.pop_back();
    addToInnermostDef(body.depth, body.effect);
    if (IsIdentityMatrix(body.effect)) defEffects_.erase(functionName);
    else defEffects_[functionName] = body.effect;
}

void TrackedMatrix::composeUse(const std::string& functionName) {
    settle();
    auto it = defEffects_.find(functionName);
    if (it != defEffects_.end()) composeNow(it->second);
}
