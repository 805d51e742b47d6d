#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/thread_pool.h"
#include "reader/list_count.h"
#include "reader/list_pieces.h"

namespace {
const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// A stretch of values of several forms with blanks, line feeds and
// carriage returns between them.
std::string Stretch() {
    const char* values[] = {"12", "-3.25", "1e3", "0.5", "7x", "\"4\"", "1.2.3", "123456789012"};
    const char* gaps[] = {" ", ", ", "\n", ",\r\n", "\t ", "  \n "};
    std::string text;
    for (std::size_t i = 0; text.size() < 20000; ++i) {
        text += values[i % 8];
        text += gaps[i % 6];
    }
    return text;
}
}  // namespace

// The pieces counted on the threads, used in order up to the first that
// stopped, must add up to one walk over the stretch: with a byte for the
// character loop (or a carriage return, dropped inside a value) at, beside
// and between the places where the pieces begin, and with the stretch ending
// inside a value.
TEST(ListPieces, CountedPiecesAddUpToOneWalk) {
    ThreadPool pool(4);
    constexpr unsigned kPieces = 16;
    const std::string plain = Stretch();
    std::vector<CountPiece> pieces;
    CountListPieces(pool, Bytes(plain), Bytes(plain) + plain.size(), kPieces, pieces, [] {});
    std::vector<std::size_t> places;
    for (const CountPiece& piece : pieces) {
        const std::size_t begin = static_cast<std::size_t>(piece.begin - Bytes(plain));
        const std::size_t end = static_cast<std::size_t>(piece.end - Bytes(plain));
        for (std::size_t at : {begin, begin + 1, begin + 2, (begin + end) / 2, end - 1, end - 2}) {
            if (at > 0 && at < plain.size()) places.push_back(at);
        }
    }
    ASSERT_EQ(pieces.size(), kPieces);
    // Counts `text` to `length` both ways.
    auto expectSame = [&](const std::string& text, std::size_t length, const std::string& where) {
        const unsigned char* begin = Bytes(text);
        const StretchCount one = CountStretch(begin, begin + length);
        const StretchCount shared = CountListPieces(pool, begin, begin + length, kPieces, pieces, [] {});
        EXPECT_EQ(shared.stopped - begin, one.stopped - begin) << where;
        EXPECT_EQ(shared.values, one.values) << where;
        EXPECT_EQ(shared.lineFeeds, one.lineFeeds) << where;
        EXPECT_EQ(shared.inValue, one.inValue) << where;
    };
    const char stops[] = {'}', ']', '[', '{', '#', '\x1a', '\r', ' '};
    for (const char stop : stops) {
        for (const std::size_t at : places) {
            // The byte alone, and after a carriage return (which joins what
            // is before it to what follows); the whole stretch, and the
            // stretch ending just after the byte.
            for (const bool afterReturn : {false, true}) {
                std::string text = plain;
                text[at] = stop;
                if (afterReturn) text[at - 1] = '\r';
                const std::string where = "byte " + std::to_string(int{stop}) + " at " + std::to_string(at) +
                                          (afterReturn ? " after a return" : "");
                expectSame(text, text.size(), where);
                expectSame(text, at + 1, where + ", cut after it");
            }
        }
    }
}

// The one walk itself on small stretches: what it counts, where it stops,
// whether a value is left in progress; long runs of plain blocks between
// bytes that leave them.
TEST(ListPieces, OneWalkCountsUpToTheFirstStop) {
    // Over many sums of the block loop's byte counters, as densely as values
    // and line feeds can be: 5000 values on 295 lines.
    std::string many;
    for (int i = 0; i < 5000; ++i) many += i % 17 == 0 ? "1\n" : "1 ";
    struct Case {
        std::string text;
        std::size_t stopped;
        std::int64_t values;
        int lineFeeds;
        bool inValue;
    } cases[] = {
        {"1 2 3 ", 6, 3, 0, false},
        {"1 2 3", 5, 2, 0, true},
        {"1\r2 ", 4, 1, 0, false},
        {"1 \r2 ", 5, 2, 0, false},
        {"1,2\n3]", 5, 2, 1, true},
        {"1 2 ] 3", 4, 2, 0, false},
        {"1 # 2\n", 2, 1, 0, false},
        {"\x7f" "1\x80" "2,,\x1a" "3", 6, 2, 0, false},
        {std::string(100, ' ') + "5" + std::string(100, '\n') + "}", 201, 1, 100, false},
        {std::string(200, '7') + "\r" + std::string(200, '7') + " 1", 403, 1, 0, true},
        {many + "8 ", many.size() + 2, 5001, 295, false},
        {std::string(3000, '\n') + "5 ", 3002, 1, 3000, false},
    };
    for (const Case& c : cases) {
        const StretchCount counted = CountStretch(Bytes(c.text), Bytes(c.text) + c.text.size());
        EXPECT_EQ(static_cast<std::size_t>(counted.stopped - Bytes(c.text)), c.stopped) << c.text.substr(0, 40);
        EXPECT_EQ(counted.values, c.values) << c.text.substr(0, 40);
        EXPECT_EQ(counted.lineFeeds, c.lineFeeds) << c.text.substr(0, 40);
        EXPECT_EQ(counted.inValue, c.inValue) << c.text.substr(0, 40);
    }
}
