#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "emit/format_string.h"
#include "emit/output_file.h"
#include "emit/write_format.h"

namespace {
// `length` bytes of literal text (a line feed among them now and then).
std::string Literal(std::size_t length, char first) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += (i % 7 == 6) ? '\n' : static_cast<char>(first + i % 20);
    return text;
}

// The template's text as printf writes it.
std::string Printf(const std::string& format, int precision, float f, const char* s, long long d, unsigned x) {
    std::vector<char> buffer(format.size() + 512);
    std::snprintf(buffer.data(), buffer.size(), format.c_str(), precision, static_cast<double>(f), s, d, x);
    return buffer.data();
}

std::string Written(long depth, std::uint16_t precision, std::string_view format, const FormatArg* args,
                    std::size_t count) {
    OutputFile out;
    out.createInMemory();
    WriteIndentedFormatArgs(out, depth, precision, format, args, count);
    return std::string(out.text());
}
}  // namespace

// Every directive after literal runs of every length around the formatter's
// eight-byte copies, with the fast precisions and one beyond them, into a
// file (with and without tabs) and appended to a string.
TEST(WriteFormat, MatchesPrintfForEveryLiteralLength) {
    const float f = -12.375f;
    const char* s = "a%sb";  // a text is copied as it stands
    const long long d = -4096;
    const unsigned x = 0xBEEFu;
    const auto args = FormatArgs(f, std::string_view(s), static_cast<std::int64_t>(d), static_cast<std::int64_t>(x));
    for (int precision : {0, 4, 30}) {
        for (std::size_t a = 0; a < 18; ++a) {
            for (std::size_t b = 0; b < 18; ++b) {
                for (std::size_t c = 0; c < 18; c += 5) {
                    const std::string head = Literal(a, 'A') + "%.*f" + Literal(b, 'a') + "%s";
                    const std::string tail = Literal(c, '0') + "%%%x" + Literal(b, 'k');
                    const std::string format = head + "%d" + tail;
                    const std::string expected =
                        Printf(head + "%lld" + tail, precision, f, s, d, x);
                    const auto p = static_cast<std::uint16_t>(precision);
                    std::string appended = "x";
                    AppendFormatArgs(appended, p, format, args.data(), 4);
                    ASSERT_EQ(appended, "x" + expected) << format;
                    ASSERT_EQ(Written(0, p, format, args.data(), 4), expected) << format;
                    ASSERT_EQ(Written(3, p, format, args.data(), 4), "\t\t\t" + expected) << format;
                }
            }
        }
    }
}

// A '%' that starts no directive is written as it stands; a text too long
// for one reserved piece and a deep indentation take the general path.
TEST(WriteFormat, LonePercentsLongTextsAndDeepIndents) {
    const auto none = FormatArgs();
    EXPECT_EQ(Written(0, 4, "100%", none.data(), 0), "100%");
    EXPECT_EQ(Written(0, 4, "%q and 50% of it", none.data(), 0), "%q and 50% of it");
    const std::string longText(10000, 'z');
    const auto text = FormatArgs(std::string_view(longText));
    EXPECT_EQ(Written(2, 4, "[%s]\n", text.data(), 1), "\t\t[" + longText + "]\n");
    const auto number = FormatArgs(0.5f);
    EXPECT_EQ(Written(5000, 2, "%.*f\n", number.data(), 1), std::string(5000, '\t') + "0.50\n");
    EXPECT_EQ(Written(-3, 2, "%.*f\n", number.data(), 1), "0.50\n");
}

// The checked template calls reach the same writer with their bound known.
TEST(WriteFormat, TemplateCallsWriteTheirArguments) {
    OutputFile out;
    out.createInMemory();
    WriteIndentedFormat(out, 2, 4, "x = %.*f; /* %s */ %d\n", 1.5f, "a b", -7);
    WriteFormat(out, 1, "%x%%\n", 255);
    EXPECT_EQ(std::string(out.text()), "\t\tx = 1.5000; /* a b */ -7\nff%\n");
}

// Templates taken apart when compiled: texts of every length around the
// piece copies' sizes, at depths around the eight-tab copies, with the fast
// precisions and one beyond them (the general path), match printf.
TEST(WriteFormat, PlannedTemplatesMatchPrintf) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";
    for (int precision : {0, 4, 13}) {
        for (long depth : {0L, 7L, 9L}) {
            for (std::size_t n = 0; n <= 40; ++n) {
                const std::string text = letters.substr(0, n);
                OutputFile out;
                out.createInMemory();
                const auto p = static_cast<std::uint16_t>(precision);
                WriteIndentedFormat(out, depth, p, "%s|glVertex3f( %.*f, %.*f );%d\n", text, -0.0f, 12.375f, -17);
                WriteIndentedFormat(out, depth, p, "%x%s", 0xBEEFu, text);
                // Numbers only: written from their own array.
                WriteIndentedFormat(out, depth, p, "glMaterialfv( GL_FRONT, %.*f, %.*f );\n", 0.5f, -3.0f);
                // No arguments: the text as it stands (a '%' of its own too).
                WriteIndentedFormat(out, depth, p, "glEnd();\n");
                WriteIndentedFormat(out, depth, p, "100%% of it\n");
                std::vector<char> buffer(512);
                std::snprintf(buffer.data(), buffer.size(), "%s|glVertex3f( %.*f, %.*f );%d\n", text.c_str(), precision,
                              0.0, precision, 12.375, -17);
                std::vector<char> numbers(512);
                std::snprintf(numbers.data(), numbers.size(), "glMaterialfv( GL_FRONT, %.*f, %.*f );\n", precision, 0.5,
                              precision, -3.0);
                const std::string tabs(static_cast<std::size_t>(depth), '\t');
                ASSERT_EQ(std::string(out.text()), tabs + buffer.data() + tabs + "beef" + text + tabs + numbers.data() + tabs +
                                                     "glEnd();\n" + tabs + "100% of it\n")
                    << n;
            }
        }
    }
}

// Integers of every digit count around the short routes (one digit, up to
// four in decimal), negative ones and the extremes, in decimal and in hex,
// in a planned line and beside a number, match printf.
TEST(WriteFormat, IntegersMatchPrintf) {
    const std::int64_t values[] = {0, 1, 9, 10, 11, 99, 100, 101, 999, 1000, 1001, 9999, 10000, 10001,
                                   123456, 2147483647, -1, -9, -10, -99, -100, -9999, -10000, -2147483647 - 1,
                                   4294967295LL, 4294967296LL, 9223372036854775807LL};
    for (const std::int64_t value : values) {
        OutputFile out;
        out.createInMemory();
        WriteIndentedFormat(out, 1, 4, "glEnable( (FIRST_LIGHT+%d) );\n", value);
        WriteIndentedFormat(out, 0, 2, "%d %x %.*f\n", value, value, 0.5f);
        std::vector<char> buffer(256);
        std::snprintf(buffer.data(), buffer.size(), "\tglEnable( (FIRST_LIGHT+%lld) );\n%lld %x 0.50\n",
                      static_cast<long long>(value), static_cast<long long>(value), static_cast<unsigned>(value));
        EXPECT_EQ(std::string(out.text()), buffer.data()) << value;
    }
}
