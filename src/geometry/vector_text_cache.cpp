#include "geometry/vector_text_cache.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "emit/write_format.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {
// The slots are read in the order the faces name their points, so a large
// table misses the address-translation cache on almost every line: ask for
// large pages (before the first touch) where the system offers them.
void AdviseHugePages(void* start, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kPage = 4096;
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(start) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(kPage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}
}  // namespace

void VectorTextCache::prepare(const VectorView<3>& view, std::int64_t uses, std::string_view head,
                              std::string_view tail, std::uint16_t precision) {
    view_ = view;
    precision_ = precision;
    format_ = FixedFormatterFor(precision);
    headLength_ = std::min(head.size(), sizeof head_);
    tailLength_ = std::min(tail.size(), sizeof tail_);
    std::memcpy(head_, head.data(), headLength_);
    std::memcpy(tail_, tail.data(), tailLength_);
    storage_.reset();
    slots_ = nullptr;
    if (!format_ || view.size <= 0 || uses < view.size) return;
    // Zeroed by calloc: a big table comes as fresh pages, zero without a
    // pass over them, and only the pages a set reaches are ever touched.
    const std::size_t bytes = static_cast<std::size_t>(view.size) * kSlot;
    storage_.reset(std::calloc(bytes + kTableAlignment, 1));
    if (!storage_) throw std::bad_alloc();
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(storage_.get());
    slots_ = static_cast<unsigned char*>(storage_.get()) + ((kTableAlignment - start % kTableAlignment) % kTableAlignment);
    AdviseHugePages(slots_, bytes);
}

void VectorTextCache::formatSlot(unsigned char* slot, const float* vector) const {
    // Three numbers of at most 64 bytes and two separators.
    char text[3 * 64 + 4];
    const std::size_t length = FormatVectorText(text, format_, vector);
    if (length >= kSlot) {
        slot[0] = kLong;
    } else {
        slot[0] = static_cast<unsigned char>(length);
        std::memcpy(slot + 1, text, kSlotText);
    }
}

const unsigned char* VectorTextCache::slotText(std::size_t n, const float* vector) {
    unsigned char* slot = slots_ + n * kSlot;
    if (slot[0] == 0) formatSlot(slot, vector);
    return slot[0] == kLong ? nullptr : slot;
}

void VectorTextCache::fill(std::int32_t first, std::int32_t last) {
    if (!slots_) return;
    // Written without a look first: a page first met by a read would be
    // mapped to the shared zero page and copied again at the write.
    for (std::int32_t n = std::max(first, 0); n < last && n < view_.size; ++n)
        formatSlot(slots_ + static_cast<std::size_t>(n) * kSlot, view_.values + static_cast<std::int64_t>(n) * 3);
}

void VectorTextCache::writeSlotLine(OutputFile& out, long depth, const unsigned char* slot) {
    constexpr long kDeepest = 1024;
    if (depth < 0) depth = 0;
    if (!out.isOpen() || depth > kDeepest || OutputFile::translatesLineEnds()) {
        WriteIndentedText(out, depth, std::string_view(head_, headLength_),
                          std::string_view(reinterpret_cast<const char*>(slot + 1), slot[0]),
                          std::string_view(tail_, tailLength_));
        return;
    }
    // Whole fields are copied (a constant size the compiler turns into a few
    // moves); only their lengths are committed.
    char* start = out.reserve(static_cast<std::size_t>(kDeepest) + sizeof head_ + kSlot + sizeof tail_);
    char* p = start;
    for (long t = 0; t < depth; ++t) *p++ = '\t';
    std::memcpy(p, head_, sizeof head_);
    p += headLength_;
    std::memcpy(p, slot + 1, kSlot - 1);
    p += slot[0];
    std::memcpy(p, tail_, sizeof tail_);
    p += tailLength_;
    out.commit(static_cast<std::size_t>(p - start));
}

void VectorTextCache::writeLine(OutputFile& out, long depth, const float* vector) {
    const std::less<const float*> before;
    const float* first = view_.values;
    const std::string_view head(head_, headLength_);
    const std::string_view tail(tail_, tailLength_);
    if (!slots_ || before(vector, first) || !before(vector, first + static_cast<std::int64_t>(view_.size) * 3)) {
        WriteFloatsLine(out, precision_, depth, head, vector, 3, tail);
        return;
    }
    if (const unsigned char* slot = slotText(static_cast<std::size_t>((vector - first) / 3), vector)) {
        writeSlotLine(out, depth, slot);
    } else {
        WriteFloatsLine(out, precision_, depth, head, vector, 3, tail);
    }
}
