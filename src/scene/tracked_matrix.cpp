#include "scene/tracked_matrix.h"

void TrackedMatrix::compose(const Matrix4& step) {
    world_.current = MultiplyMatrices(world_.current, step);
    for (Stack& body : openDefs_) body.current = MultiplyMatrices(body.current, step);
}

void TrackedMatrix::Push(Stack& stack) { stack.saved.push_back(stack.current); }

void TrackedMatrix::Pop(Stack& stack) {
    if (stack.saved.empty()) return;
    stack.current = stack.saved.back();
    stack.saved.pop_back();
}

void TrackedMatrix::push() {
    Push(world_);
    for (Stack& body : openDefs_) Push(body);
}

void TrackedMatrix::pop() {
    Pop(world_);
    for (Stack& body : openDefs_) Pop(body);
}

void TrackedMatrix::openDef() { openDefs_.emplace_back(); }

void TrackedMatrix::closeDef(const std::string& functionName) {
    if (openDefs_.empty()) return;
    const Matrix4 effect = openDefs_.back().current;
    openDefs_.pop_back();
    if (IsIdentityMatrix(effect)) defEffects_.erase(functionName);
    else defEffects_[functionName] = effect;
}

void TrackedMatrix::composeUse(const std::string& functionName) {
    auto it = defEffects_.find(functionName);
    if (it != defEffects_.end()) compose(it->second);
}
