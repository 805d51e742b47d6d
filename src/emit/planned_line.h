// The pieces the planned writers share: a line of a template taken apart
// when it is compiled (see FormatPlan), written in place in the output.
// Inline, so that a line of numbers written where its template is known
// copies each literal piece with moves of a size the compiler knows.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/force_inline.h"
#include "emit/format_string.h"
#include "emit/number_format.h"
#include "emit/output_file.h"
#include "emit/small_fixed.h"

// The line writers are forced inline where a template is written, so that
// each literal piece is copied by a length the compiler knows.
#define KESTREL_LINE_INLINE KESTREL_FORCE_INLINE

namespace planned {
// Room past the formatted text that the literal copy may scribble on.
constexpr std::size_t kCopySlack = 8;

// Largest text formatted in place; longer ones take the general path.
constexpr std::size_t kMostInPlace = 4096 - kCopySlack;

// Copies the `n` bytes at `s` to `p` with loads and stores of fixed sizes
// that overlap rather than loop (reading and writing only those bytes);
// returns the end of the copy.
KESTREL_LINE_INLINE char* CopyPiece(char* p, const char* s, std::size_t n) {
    auto copy = [&](auto word, std::size_t at) {
        std::memcpy(&word, s + at, sizeof word);
        std::memcpy(p + at, &word, sizeof word);
    };
    if (n >= 8) {
        if (n > 16) {
            struct Sixteen {
                char bytes[16];
            };
            for (std::size_t at = 0; at + 16 < n; at += 16) copy(Sixteen{}, at);
            copy(Sixteen{}, n - 16);
        } else {
            copy(std::uint64_t{}, 0);
            copy(std::uint64_t{}, n - 8);
        }
    } else if (n >= 4) {
        copy(std::uint32_t{}, 0);
        copy(std::uint32_t{}, n - 4);
    } else if (n >= 2) {
        copy(std::uint16_t{}, 0);
        copy(std::uint16_t{}, n - 2);
    } else if (n == 1) {
        *p = *s;
    }
    return p + n;
}

// CopyPiece for an argument's text, kept out of line: its length is known
// only when it is written.
KESTREL_NEVER_INLINE inline char* CopyText(char* p, const char* s, std::size_t n) { return CopyPiece(p, s, n); }

// Deepest indentation and longest text the planned writers take in place.
constexpr long kPlannedDepth = 1024;
constexpr std::size_t kPlannedMost = kMostInPlace - static_cast<std::size_t>(kPlannedDepth);

// Whether a planned line of at most `most` bytes at `depth` tabs is written
// in place (else the general path writes it); its numbers, if any, need a
// fast formatter as well.
KESTREL_LINE_INLINE bool TakesPlannedLine(const OutputFile& out, long depth, const FormatPlan& plan,
                                          std::size_t most) {
    return plan.plain && most <= kPlannedMost && !OutputFile::translatesLineEnds() && depth <= kPlannedDepth &&
           out.isOpen();
}

// True when one of the types is float.
template <typename... Args>
constexpr bool kAnyFloat = ((FormatKindOf<Args>() == FormatKind::FLOAT) || ...);

// Reserves room for `depth` tabs and `most` bytes after them and writes the
// tabs; returns where the text goes.
KESTREL_LINE_INLINE char* StartPlannedLine(OutputFile& out, long depth, std::size_t most, char*& start) {
    const std::size_t tabs = depth > 0 ? static_cast<std::size_t>(depth) : 0;
    start = out.reserve(tabs + most + kCopySlack);
    // Eight tabs a copy: the bytes past the last tab are overwritten by the
    // text or lie in the slack.
    std::memcpy(start, "\t\t\t\t\t\t\t\t", 8);
    for (std::size_t t = 8; t < tabs; t += 8) std::memcpy(start + t, "\t\t\t\t\t\t\t\t", 8);
    return start + tabs;
}

// Writes `n` (from 10 to 9999, a light's number) in decimal at `p` from its
// four-digit word, its leading zeros shifted out; returns the end. Writes
// four bytes.
inline char* PutSmallInteger(char* p, std::uint32_t n) {
    const int zeros = n < 100 ? 2 : (n < 1000 ? 1 : 0);
    const std::uint32_t word = small_fixed::kFourDigits[n] >> (8 * zeros);
    std::memcpy(p, &word, sizeof word);
    return p + 4 - zeros;
}

// One argument written at `p` as WritePlannedFormat writes it after its
// template piece `piece`; returns the end.
template <typename T>
KESTREL_LINE_INLINE char* PutPlannedArgument(char* p, const FormatPiece& piece, FixedFormatter fast, const T& value) {
    if constexpr (FormatKindOf<T>() == FormatKind::FLOAT) {
        return p + fast(p, value);
    } else if constexpr (FormatKindOf<T>() == FormatKind::INTEGER) {
        const auto i = static_cast<std::int64_t>(value);
        // One digit, the same in decimal and in hex.
        if (static_cast<std::uint64_t>(i) < 10) {
            *p = static_cast<char>('0' + i);
            return p + 1;
        }
        if (!piece.hex && static_cast<std::uint64_t>(i) < 10000)
            return PutSmallInteger(p, static_cast<std::uint32_t>(i));
        if (piece.hex) return std::to_chars(p, p + 24, static_cast<std::uint32_t>(i), 16).ptr;
        return std::to_chars(p, p + 24, i).ptr;
    } else {
        const std::string_view text(value);
        return CopyText(p, text.data(), text.size());
    }
}

// `depth` tabs and then `text`, as writeTabs and write would write them;
// false (nothing written) when the line needs the general path.
inline bool WriteIndentedPiece(OutputFile& out, long depth, std::string_view text) {
    if (OutputFile::translatesLineEnds() || depth > kPlannedDepth || text.size() > kPlannedMost || !out.isOpen())
        return false;
    char* start;
    char* p = StartPlannedLine(out, depth, text.size(), start);
    p = CopyPiece(p, text.data(), text.size());
    out.commit(static_cast<std::size_t>(p - start));
    return true;
}

// The planned template with `args` (of at most `most` bytes) written as
// WritePlannedFormat writes it, each argument in place by its type; false
// (nothing written) when the template, the precision or the output needs
// the general path.
template <typename... Args>
KESTREL_LINE_INLINE bool WritePlannedLine(OutputFile& out, long depth, std::uint16_t precision,
                                          const FormatPlan& plan, std::size_t most, const Args&... args) {
    // The pieces read before any call: the template is a constant where the
    // line is written, so their lengths become constants too (a call could
    // change the template's memory as far as the compiler knows).
    std::array<FormatPiece, sizeof...(Args) + 1> pieces;
    std::copy_n(plan.pieces, pieces.size(), pieces.begin());
    const char* text = plan.text.data();
    FixedFormatter fast = nullptr;
    if constexpr (kAnyFloat<Args...>) {
        fast = FixedFormatterFor(precision);
        if (!fast) return false;
    }
    if (!TakesPlannedLine(out, depth, plan, most)) return false;
    char* start;
    char* p = StartPlannedLine(out, depth, most, start);
    const FormatPiece* piece = pieces.data();
    ((p = CopyPiece(p, text + piece->start, piece->length), p = PutPlannedArgument(p, *piece, fast, args), ++piece),
     ...);
    p = CopyPiece(p, text + piece->start, piece->length);
    out.commit(static_cast<std::size_t>(p - start));
    return true;
}
}  // namespace planned
