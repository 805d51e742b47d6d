#include "emit/number_format.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "emit/output_file.h"

std::size_t FormatFixed(char* out, float value, std::uint16_t precision) {
    if (value == 0.0f) {
        // Every formatter writes -0.0 with its sign; a zero never carries one.
        out[0] = '0';
        if (precision == 0) return 1;
        out[1] = '.';
        std::memset(out + 2, '0', precision);
        return 2u + precision;
    }
    const double wide = static_cast<double>(value);
    auto result = std::to_chars(out, out + kMaxFixedText, wide, std::chars_format::fixed,
                                static_cast<int>(precision));
    return static_cast<std::size_t>(result.ptr - out);
}

namespace {
char* FixedScratch() {
    static char scratch[kMaxFixedText];
    return scratch;
}
}  // namespace

void AppendFixed(std::string& text, float value, std::uint16_t precision) {
    char* scratch = FixedScratch();
    text.append(scratch, FormatFixed(scratch, value, precision));
}

void WriteFixed(OutputFile& out, float value, std::uint16_t precision) {
    char* scratch = FixedScratch();
    out.write(std::string_view(scratch, FormatFixed(scratch, value, precision)));
}
