#include "emit/small_fixed.h"

namespace {
constexpr std::array<std::uint32_t, 10000> FourDigitWords() {
    std::array<std::uint32_t, 10000> words{};
    for (std::uint32_t n = 0; n < words.size(); ++n) {
        const std::uint32_t digits[4] = {n / 1000, n / 100 % 10, n / 10 % 10, n % 10};
        for (std::uint32_t i = 0; i < 4; ++i) words[n] |= (std::uint32_t{'0'} + digits[i]) << (8 * i);
    }
    return words;
}
}  // namespace

// Built when the program is compiled (a constant in the read-only data).
constinit const std::array<std::uint32_t, 10000> small_fixed::kFourDigits = FourDigitWords();
