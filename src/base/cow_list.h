// Copy-on-write list storage for the scene lists held by ObjectState.
//
// Groups save the whole ObjectState on every push, so a list must be cheap to
// copy: copies share one block until one of them is written. A list is either
// absent ("none") or present with a block of some capacity; the number of
// values in use is kept by the owner (the counts of ObjectState).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/list_vector.h"

template <typename T>
class CowList {
public:
    // The storage of one block: entries made without a value are left
    // uninitialised, so every routine here gives its values explicitly.
    using Block = ListVector<T>;

    // True when the list holds a block (it may still be empty).
    bool present() const { return block_ != nullptr; }
    // Number of elements the block holds; 0 when absent.
    std::size_t capacity() const { return block_ ? block_->size() : 0; }
    // Read access; nullptr when absent.
    const T* data() const { return block_ ? block_->data() : nullptr; }
    // Element i, or `fallback` when i is outside the block.
    T at(std::size_t i, T fallback = T()) const {
        return (block_ && i < block_->size()) ? (*block_)[i] : fallback;
    }

    // Storage of at least n elements owned by this list alone, for overwriting:
    // the old values are not kept when a new block has to be made.
    T* prepareForOverwrite(std::size_t n) {
        if (!block_ || block_.use_count() > 1 || block_->size() < n) {
            block_ = std::make_shared<Block>(std::max(n, capacity()), T());
        }
        return block_->data();
    }
    // Storage owned by this list alone with its current values kept, for
    // in-place edits (the material alpha write-backs).
    T* mutableData() {
        if (!block_) return nullptr;
        if (block_.use_count() > 1) block_ = std::make_shared<Block>(*block_);
        return block_->data();
    }
    // Makes the list hold exactly `values` (present even when n is 0).
    void assign(const T* values, std::size_t n) {
        T* out = prepareForOverwrite(n);
        if (n != 0) std::copy(values, values + n, out);
    }
    // Makes `values` the list's block (present even when empty), without a copy.
    void adopt(Block&& values) { block_ = std::make_shared<Block>(std::move(values)); }
    // The list's block when this list alone holds it, for reuse; null otherwise.
    const Block* ownBlock() const { return block_ && block_.use_count() == 1 ? block_.get() : nullptr; }
    // Back to "none".
    void release() { block_.reset(); }
    // True when both refer to the same block (tests use this).
    bool sharesWith(const CowList& other) const { return block_ == other.block_; }

private:
    std::shared_ptr<Block> block_;
};

using FloatList = CowList<float>;
using IndexList = CowList<std::int32_t>;
