// Templates of generated text, checked when the program is compiled: "%.*f"
// takes a float (written with PRECISION decimals), "%d" and "%x" an integer,
// "%s" a text, "%%" is a '%'. A template whose arguments are too few, too
// many or of another kind does not compile.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

enum class FormatKind : std::uint8_t { FLOAT, INTEGER, TEXT, NONE };

// The kind a value of type T takes in a template; NONE for any other type
// (a double must be rounded to float first, a bool or char is no number).
template <typename T>
constexpr FormatKind FormatKindOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::same_as<U, float>) {
        return FormatKind::FLOAT;
    } else if constexpr (std::integral<U> && !std::same_as<U, bool> && !std::same_as<U, char>) {
        return FormatKind::INTEGER;
    } else if constexpr (std::convertible_to<const U&, std::string_view>) {
        return FormatKind::TEXT;
    } else {
        return FormatKind::NONE;
    }
}

namespace detail {
// Not constexpr: reaching it while a template is checked stops the compile
// with this function's name in the message.
void TemplateArgumentsDoNotMatch();

// Checks `text` against the argument kinds in order.
template <std::size_t N>
constexpr void CheckTemplate(std::string_view text, const std::array<FormatKind, N>& kinds) {
    std::size_t next = 0;
    auto take = [&](FormatKind wanted) {
        if (next >= N || kinds[next] != wanted) TemplateArgumentsDoNotMatch();
        ++next;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("%.*f")) {
            take(FormatKind::FLOAT);
            i += 3;
        } else if (rest.starts_with("%d") || rest.starts_with("%x")) {
            take(FormatKind::INTEGER);
            i += 1;
        } else if (rest.starts_with("%s")) {
            take(FormatKind::TEXT);
            i += 1;
        } else if (rest.starts_with("%%")) {
            i += 1;
        }
    }
    if (next != N) TemplateArgumentsDoNotMatch();
}
}  // namespace detail

// A piece of a template's literal text: the bytes before a directive (or,
// last, after the final one), and how that directive writes an integer.
struct FormatPiece {
    std::uint16_t start = 0;
    std::uint16_t length = 0;
    bool hex = false;  // the directive after the piece is "%x"
};

// A template taken apart once when it is compiled, so that writing it copies
// each literal piece by its known length instead of looking for '%' again.
// Only for templates whose every '%' starts an argument's directive (no "%%"):
// `plain` is false otherwise and `pieces` is then unused.
struct FormatPlan {
    std::string_view text;
    const FormatPiece* pieces = nullptr;  // one more than the arguments
    bool plain = false;
};

namespace detail {
// The pieces of `text` for N directives in order; false when a '%' starts no
// argument's directive (or the text is too long for the piece offsets).
template <std::size_t N>
constexpr bool CutPieces(std::string_view text, std::array<FormatPiece, N + 1>& pieces) {
    if (text.size() > 0xFFFFu) return false;
    std::size_t next = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        const std::string_view rest = text.substr(i);
        std::size_t width = 2;
        if (rest.starts_with("%.*f")) width = 4;
        else if (!rest.starts_with("%d") && !rest.starts_with("%x") && !rest.starts_with("%s")) return false;
        if (next >= N) return false;
        pieces[next] = {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(i - start), rest[1] == 'x'};
        ++next;
        i += width - 1;
        start = i + 1;
    }
    if (next != N) return false;
    pieces[N] = {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(text.size() - start), false};
    return true;
}
}  // namespace detail

// A template for arguments of types Args, checked at compile time.
template <typename... Args>
class FormatString {
public:
    template <typename Text>
        requires std::convertible_to<const Text&, std::string_view>
    consteval FormatString(const Text& text) : text_(text) {
        detail::CheckTemplate(text_, std::array<FormatKind, sizeof...(Args)>{FormatKindOf<Args>()...});
        plain_ = detail::CutPieces<sizeof...(Args)>(text_, pieces_);
    }
    constexpr std::string_view text() const { return text_; }
    // The template's pieces (valid while this template lives).
    constexpr FormatPlan plan() const { return {text_, pieces_.data(), plain_}; }

private:
    std::string_view text_;
    std::array<FormatPiece, sizeof...(Args) + 1> pieces_{};
    bool plain_ = false;
};

// A template whose argument types are those of the call (not deduced from
// the template itself).
template <typename... Args>
using FormatFor = FormatString<std::type_identity_t<Args>...>;

// One argument, as the formatter reads it.
struct FormatArg {
    FormatKind kind = FormatKind::NONE;
    float f = 0.0f;
    std::int64_t i = 0;
    std::string_view s;

    template <typename T>
    static FormatArg Of(const T& value) {
        FormatArg arg;
        arg.kind = FormatKindOf<T>();
        if constexpr (FormatKindOf<T>() == FormatKind::FLOAT) {
            arg.f = value;
        } else if constexpr (FormatKindOf<T>() == FormatKind::INTEGER) {
            arg.i = static_cast<std::int64_t>(value);
        } else {
            arg.s = std::string_view(value);
        }
        return arg;
    }
};

// The arguments of a call as the formatter reads them (one spare entry, so
// that no call makes an empty array).
template <typename... Args>
std::array<FormatArg, sizeof...(Args) + 1> FormatArgs(const Args&... args) {
    return {FormatArg::Of(args)..., FormatArg{}};
}
