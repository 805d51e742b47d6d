#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "appearance/texture.h"
#include "reader/list_target.h"
#include "reader/mf_readers.h"
#include "reader/number_text.h"
#include "support/conversion_run.h"
#include "unit/reader/reader_fixture.h"

namespace {
// IMAGE: an inline image's pixel words, after its width, height and
// components, read by the same rules of separation as the lists.
enum ListReader { LONG, VEC2, VEC3, COLOR, IMAGE };

// Reads an image; its words go to the number storage as their values, where
// the lists leave theirs, so one table checks both.
int ReadImage(SourceReader& source, std::int32_t& count) {
    std::int32_t width = 0, height = 0, components = 0;
    PixelWords pixels;
    const int status = GetSFImage(source, width, height, components, pixels);
    source.numbers.values.clear();
    for (std::uint32_t word : pixels) source.numbers.values.push_back(static_cast<float>(word));
    count = static_cast<std::int32_t>(pixels.size());
    return status;
}

int Read(SourceReader& source, ListReader reader, std::int32_t& count) {
    switch (reader) {
    case LONG: return GetMFLong(source, count);
    case VEC2: return GetMFVec2f(source, count);
    case VEC3: return GetMFVec3f(source, count);
    case COLOR: return GetMFColor(source, count);
    case IMAGE: return ReadImage(source, count);
    }
    return -2;
}

// The first `count` entries of numberScratch.
std::vector<float> Stored(SourceReader& source, std::int32_t count) {
    if (count < 0 || static_cast<std::size_t>(count) > source.numbers.values.size()) return {};
    return {source.numbers.values.begin(), source.numbers.values.begin() + count};
}

using Floats = std::vector<float>;
}  // namespace

using ListReaders = ReaderTest;

TEST_F(ListReaders, StoreEveryValueOfTheList) {
    struct Case {
        ListReader reader;
        std::string input;
        Floats stored;
        const char* rest;
    } cases[] = {
        {LONG, "[ 0, 1, 2, -1 ] x", {0, 1, 2, -1}, " x"},
        {LONG, "[0 1 2 -1]", {0, 1, 2, -1}, ""},
        {LONG, "[0,1,2]", {0, 1, 2}, ""},
        {LONG, "[53,23,24,-1,]", {53, 23, 24, -1}, ""},
        {LONG, "[ 1.9 -2.5 1e1 x ]", {1.9f, -2.5f, 10, 0}, ""},
        {LONG, "[ ]", {}, ""},
        {LONG, "[]", {}, ""},
        {LONG, "[ 1 # two\n 3 ]", {1, 3}, ""},
        {LONG, "[1\r\n2\r\n]", {1, 2}, ""},
        {LONG, "[\"5\" 6]", {0, 6}, ""},
        // Without brackets one value is read and the rest left unread.
        {LONG, "7 8", {7}, "8"},
        {LONG, "53,23,24,-1,", {53}, "23,24,-1,"},
        {LONG, "\n  7\n8", {7}, "8"},
        {VEC2, "0.5 1 2", {0.5f, 1}, "2"},
        {VEC2, "[0 0, 1 0, 1 1]", {0, 0, 1, 0, 1, 1}, ""},
        {VEC3, "1 2 3 4", {1, 2, 3}, "4"},
        {VEC3, "[ 1 2 3, 4 5 6 ]", {1, 2, 3, 4, 5, 6}, ""},
        {VEC3, "[ 1 2 3, 4 ]", {1, 2, 3, 4}, ""},
        // Colours gain an alpha of 1 after every third number.
        {COLOR, "1 0 0 x", {1, 0, 0, 1}, "x"},
        {COLOR, "1 0 0 ]", {1, 0, 0, 1}, "]"},
        {COLOR, "[ 1 0 0, 0 1 0 ]", {1, 0, 0, 1, 0, 1, 0, 1}, ""},
        {COLOR, "[ 1 0 ]", {1, 0}, ""},
        {COLOR, "[1 0 0 0.5]", {1, 0, 0, 1, 0.5f}, ""},
        {COLOR, "[ ]", {}, ""},
        // Pixel words are hexadecimal; the reader takes width x height.
        {IMAGE, "3 1 1 0xFF,0x12,0x3}", {255, 18, 3}, "}"},
        {IMAGE, "4 1 1 53,23,24,-1,", {0x53, 0x23, 0x24, 1}, ""},
        {IMAGE, "3 1 1 1 , 2 ,3 x", {1, 2, 3}, "x"},
        {IMAGE, "2 1 1 1 # two\n 3 ]", {1, 3}, "]"},
        {IMAGE, "2 1 1 ,,1,,2,,", {1, 2}, ","},
    };
    for (const Case& c : cases) {
        Feed(c.input);
        std::int32_t count = -7;
        ASSERT_EQ(Read(source, c.reader, count), 0) << c.input;
        EXPECT_EQ(Stored(source, count), c.stored) << c.input;
        EXPECT_EQ(Rest(), c.rest) << c.input;
    }
}

TEST_F(ListReaders, ABraceOutsideBracketsEndsTheListAndStaysForTheHandler) {
    struct Case {
        ListReader reader;
        const char* input;
        Floats stored;
        const char* rest;
    } cases[] = {
        {LONG, "5}", {5}, "}"},
        {LONG, "}", {}, "}"},
        {LONG, "  }", {}, "}"},
        {VEC3, "1 2}", {1, 2}, "}"},
        {VEC3, "1 2 3}", {1, 2, 3}, "}"},
        {VEC3, "1 2 {", {1, 2}, "{"},
        {VEC2, "7}", {7}, "}"},
        {COLOR, "0.8 0.8 0.8}", {0.8f, 0.8f, 0.8f, 1}, "}"},
        {COLOR, "1 0}", {1, 0}, "}"},
        {IMAGE, "2 1 1 5}", {5}, "}"},
        {IMAGE, "2 1 1 }", {}, "}"},
        {IMAGE, "2 1 1 5,}", {5}, "}"},
    };
    for (const Case& c : cases) {
        Feed(c.input);
        std::int32_t count = -7;
        ASSERT_EQ(Read(source, c.reader, count), 0) << c.input;
        EXPECT_EQ(Stored(source, count), c.stored) << c.input;
        EXPECT_EQ(Rest(), c.rest) << c.input;
    }
}

TEST_F(ListReaders, TheInputsEndCompletesTheLastValue) {
    struct Case {
        ListReader reader;
        const char* input;
        Floats stored;
    } cases[] = {
        {LONG, "5", {5}},
        {LONG, "5#comment", {5}},
        {VEC3, "1 2 3", {1, 2, 3}},
        {COLOR, "1 0 0", {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Feed(c.input);
        std::int32_t count = -7;
        ASSERT_EQ(Read(source, c.reader, count), 0) << c.input;
        EXPECT_EQ(Stored(source, count), c.stored) << c.input;
    }
}

TEST_F(ListReaders, MalformedListsFailWithTheirMessages) {
    struct Case {
        ListReader reader;
        const char* input;
        Floats stored;  // what the count holds after the failure
        const char* message;
        bool shown;  // shown as a warning (never for the end of the input)
    } cases[] = {
        {LONG, "", {}, "Reached EOF at 'GetMFLong'.", false},
        {LONG, "[ 1 2", {1, 2}, "Reached EOF at 'GetMFLong'.", false},
        {LONG, "[ 1 # no line feed", {1}, "Reached EOF at 'GetMFLong'.", false},
        {LONG, " ]", {}, "Unbalanced brackets '[]' for 'GetMFLong' (Line:1).", true},
        {LONG, "[ 1 } ]", {1}, "Unbalanced braces '{}' for 'GetMFLong' (Line:1).", true},
        {LONG, "[ 1\n{ 2 ]", {1}, "Unbalanced braces '{}' for 'GetMFLong' (Line:2).", true},
        {LONG, "[ 1 2}", {1}, "Unbalanced braces '{}' for 'GetMFLong' (Line:1).", true},
        {VEC2, "", {}, "Reached EOF at 'GetMFVec2f'.", false},
        {VEC2, "0.5", {0.5f}, "Reached EOF at 'GetMFVec2f'.", false},
        {VEC2, "\n]", {}, "Unbalanced brackets '[]' for 'GetMFVec2f' (Line:2).", true},
        {VEC2, "[ 0 0 }", {0, 0}, "Unbalanced braces '{}' for 'GetMFVec2f' (Line:1).", true},
        {VEC3, "1 2", {1, 2}, "Reached EOF at 'GetMFVec3f'.", false},
        {VEC3, "1 ]", {1}, "Unbalanced brackets '[]' for 'GetMFVec3f' (Line:1).", true},
        {VEC3, "[ 1 2 3\n\n}", {1, 2, 3}, "Unbalanced braces '{}' for 'GetMFVec3f' (Line:3).", true},
        // The colour reader speaks as the 3-vector reader.
        {COLOR, "[ 1 0", {1, 0}, "Reached EOF at 'GetMFVec3f'.", false},
        {COLOR, "]", {}, "Unbalanced brackets '[]' for 'GetMFVec3f' (Line:1).", true},
        {COLOR, "[ 1 0 0 }", {1, 0, 0, 1}, "Unbalanced braces '{}' for 'GetMFVec3f' (Line:1).", true},
        {IMAGE, "2 1 1 0x1,", {1}, "Reached EOF at 'GetSFImage'.", false},
        {IMAGE, "2 1 1 0x1 0x2", {1}, "Reached EOF at 'GetSFImage'.", false},
    };
    for (const Case& c : cases) {
        Feed(c.input);
        source.messages.text[0] = '\0';
        std::int32_t count = -7;
        EXPECT_EQ(Read(source, c.reader, count), -1) << c.input;
        EXPECT_STREQ(source.messages.text, c.message) << c.input;
        EXPECT_EQ(Stored(source, count), c.stored) << c.input;
        const std::string warning = std::string("kestrel: warning: ") + c.message + "\n";
        EXPECT_EQ(Warnings(), c.shown ? warning : "") << c.input;
    }
}

TEST_F(ListReaders, GrowTheNumberStorageInProportionToTheList) {
    source.numbers.values.assign(1, 0.0f);
    source.numbers.size = 1;
    constexpr int kValues = 1000000;
    std::string list = "[";
    for (int i = 0; i < kValues; ++i) list += std::to_string(i % 1000) + (i % 2 ? "," : " ");
    list += "]";
    Feed(list);
    std::int32_t count = 0;
    ASSERT_EQ(GetMFLong(source, count), 0);
    ASSERT_EQ(count, kValues);
    EXPECT_EQ(source.numbers.size, static_cast<std::int32_t>(source.numbers.values.size()));
    EXPECT_LE(source.numbers.values.size(), 2u * kValues);
    int wrong = 0;
    for (int i = 0; i < kValues; ++i) wrong += source.numbers.values[static_cast<std::size_t>(i)] != static_cast<float>(i % 1000);
    EXPECT_EQ(wrong, 0);

    // Every read stores from entry 0 again.
    Feed("[ 7 8 ]");
    ASSERT_EQ(GetMFVec2f(source, count), 0);
    EXPECT_EQ(Stored(source, count), (Floats{7, 8}));
    EXPECT_EQ(source.numbers.values[2], 2.0f);
}

// Long lists, read into lists of their own (floats, and indices
// truncated), of the forms the word reads from a block's masks at their
// widest: lone digits, 32 to a block (the most a block holds), integers of
// 8 digits and a sign (beyond 2^24, so rounded as floats), and 8 characters
// around a point. Each value must be what ParseFloatText makes of its text.
TEST_F(ListReaders, LongListsOfTheWordsFormsReadAsTheirText) {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto digits = [&state](int n) {
        std::string text;
        for (int k = 0; k < n; ++k) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            text += static_cast<char>('0' + state % 10);
        }
        return text;
    };
    const std::function<std::string(int)> forms[] = {
        [&](int) { return digits(1); },
        [&](int i) { return std::string(i % 3 ? "-" : "+") + digits(8); },
        [&](int i) { return digits(1 + i % 7) + "." + digits(7 - i % 7); },
    };
    for (const auto& form : forms) {
        std::string list = "[";
        Floats expected;
        for (int i = 0; list.size() < 300000; ++i) {
            const std::string value = form(i);
            list += value + (i % 1000 ? " " : "\n");
            expected.push_back(ParseFloatText(value));
        }
        list += "]";
        for (const bool indices : {false, true}) {
            Feed(list);
            std::int32_t count = 0;
            ListVector<float> floats;
            ListVector<std::int32_t> ints;
            ListTarget target;
            if (indices) target.indices = &ints;
            else target.floats = &floats;
            ASSERT_EQ(GetMFLong(source, count, target), 0) << list.substr(0, 40);
            ASSERT_TRUE(target.active);
            ASSERT_EQ(static_cast<std::size_t>(count), expected.size()) << list.substr(0, 40);
            EXPECT_EQ(source.lineNumber, 1 + std::count(list.begin(), list.end(), '\n')) << list.substr(0, 40);
            int wrong = 0;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const bool same = indices ? ints[i] == TruncateToIndex(expected[i])
                                          : std::memcmp(&floats[i], &expected[i], sizeof(float)) == 0;
                if (!same && ++wrong < 5) ADD_FAILURE() << list.substr(0, 40) << ": value " << i;
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST_F(ListReaders, CutAValueLongerThanAToken) {
    Feed("[ " + std::string(300, '1') + " 2 ]");
    std::int32_t count = 0;
    ASSERT_EQ(GetMFLong(source, count), 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(source.numbers.values[0], ParseFloatText(std::string(255, '1')));
    EXPECT_EQ(source.numbers.values[1], 2.0f);
}

// Values of every form, read from a file so that the refills cut them at
// every place and the long stretches are parsed in pieces on several
// threads: what is read must be what the character loop reads, carriage
// returns inside a value dropped and lines counted. Comments and values
// broken by a carriage return are everywhere at the ends and rare in the
// middle, so that pieces both run whole and stop early.
TEST_F(ListReaders, AFileListReadsTheSameAcrossEveryBufferEdge) {
    const char* forms[] = {"12", "-3.25", "+7", "1e3", "0.000001", "-0", "12345678901234567", "1\r2", "5\r",
                           "0.5000", "999999999999999", "1.2.3", "\"4\"", "7x", ".5", "-.25", "2E-2"};
    const char* gaps[] = {" ", ", ", "\n", ",\r\n", "  \t", " # note\n"};
    const std::size_t kMiddle[2] = {150000, 2600000};
    std::string list = "[";
    Floats expected;
    int lines = 0;
    for (int i = 0; list.size() < 2800000; ++i) {
        const bool middle = list.size() > kMiddle[0] && list.size() < kMiddle[1];
        std::string value = forms[i % (sizeof forms / sizeof *forms)];
        if (middle && value.find('\r') != std::string::npos && i % 5001 != 0) value = "-17.5";
        if (i % 7 == 0) value += std::string(static_cast<std::size_t>(i % 13), '0');
        if (i % 20011 == 0) value = std::string(300, '3');
        list += value;
        std::string plain;
        for (char c : value) if (c != '\r') plain += c;
        expected.push_back(ParseFloatText(plain.substr(0, 255)));
        std::string gap = gaps[i % 6];
        if (middle && i % 9973 != 0 && gap.find('#') != std::string::npos) gap = ", ";
        lines += gap.back() == '\n';
        list += gap;
    }
    list += "]";
    // A directory of this run's own: test runs in other build trees share TempDir().
    const std::filesystem::path scratch = NewScratchDirectory();
    const std::string path = (scratch / "kestrel_list_edges.txt").string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(list.data(), 1, list.size(), file);
    std::fclose(file);

    // Chunks that cut the list into many stretches, and the default one (a
    // first stretch, the rest read ahead into a larger buffer).
    for (std::size_t chunk : {std::size_t{65536}, std::size_t{700000}, InputSource::kChunk}) {
        std::unique_ptr<InputSource> file = InputSource::OpenFile(path, chunk);
        ASSERT_NE(file, nullptr);
        source.input = file.get();
        source.lineNumber = 1;
        EXPECT_EQ(CountMFValues(source), static_cast<int>(expected.size())) << chunk;
        EXPECT_EQ(source.lineNumber, 1 + lines) << chunk;

        ASSERT_TRUE(file->rewind());
        source.lineNumber = 1;
        std::int32_t count = 0;
        ASSERT_EQ(GetMFLong(source, count), 0) << chunk;
        EXPECT_EQ(source.lineNumber, 1 + lines) << chunk;
        const Floats stored = Stored(source, count);
        ASSERT_EQ(stored.size(), expected.size()) << chunk;
        int wrong = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Bitwise, so that -0 and 0 differ.
            if (std::memcmp(&stored[i], &expected[i], sizeof(float)) != 0 && ++wrong < 5)
                ADD_FAILURE() << "chunk " << chunk << ", value " << i << ": " << stored[i] << " != " << expected[i];
        }
        EXPECT_EQ(wrong, 0) << chunk;

        // Read straight into lists of their own (floats, and indices
        // truncated), the stretches past the first shared by the threads:
        // the same values, and the number storage beyond the first stretch
        // left as it was.
        source.numbers.values.assign(source.numbers.values.size(), -9.0f);
        for (const bool indices : {false, true}) {
            ASSERT_TRUE(file->rewind());
            source.lineNumber = 1;
            ListVector<float> floats;
            ListVector<std::int32_t> ints;
            ListTarget target;
            if (indices) target.indices = &ints;
            else target.floats = &floats;
            ASSERT_EQ(GetMFLong(source, count, target), 0) << chunk;
            EXPECT_TRUE(target.active) << chunk;
            EXPECT_EQ(source.lineNumber, 1 + lines) << chunk;
            ASSERT_EQ(static_cast<std::size_t>(count), expected.size()) << chunk;
            ASSERT_EQ(indices ? ints.size() : floats.size(), expected.size()) << chunk;
            wrong = 0;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const bool same = indices ? ints[i] == TruncateToIndex(expected[i])
                                          : std::memcmp(&floats[i], &expected[i], sizeof(float)) == 0;
                if (!same && ++wrong < 5) ADD_FAILURE() << "chunk " << chunk << ", target value " << i;
            }
            EXPECT_EQ(wrong, 0) << chunk;
            EXPECT_EQ(source.numbers.values.back(), -9.0f) << chunk;
        }
        source.input = nullptr;
    }
    std::filesystem::remove_all(scratch);
}

// Lists of every length (one value to a few blocks' worth) of values of
// every form, with and without brackets: each value stored must be what
// ParseFloatText makes of its text (bitwise; truncated into an index list),
// the lines counted and the rest left unread as the character loop leaves
// them. The forms: lone digits, coordinates, long mantissas, leading zeros,
// signs, '+', ".5", "5.", exponents, overflow, underflow, denormals,
// integers past 32 bits, and words that are no number. Some lists hold
// only lone digits and a few signed ones (as the small lists of a scene),
// some are followed by a node's text (so that a short list lies whole in
// the buffer with a block's bytes after it) and the number storage starts
// with room for any number of values, from none to more than the list's.
TEST_F(ListReaders, ValuesOfEveryFormReadAsTheirText) {
    std::uint64_t state = 88172645463325252ull;
    auto next = [&state](std::uint64_t n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state % n;
    };
    auto digits = [&next](std::uint64_t n) {
        std::string text;
        for (std::uint64_t k = 0; k < n; ++k) text += static_cast<char>('0' + next(10));
        return text;
    };
    auto value = [&](bool small) {
        const char* signs[] = {"", "", "-", "+"};
        if (small) return std::string(next(6) ? "" : signs[next(4)]) + digits(1);
        std::string text = signs[next(4)];
        switch (next(8)) {
        case 0: return text + digits(1);
        case 1: return text + digits(1 + next(2)) + "." + digits(4);
        case 2: return text + digits(next(12)) + "." + digits(next(12));
        case 3: return text + std::string(next(6), '0') + digits(1 + next(18));
        case 4: return text + digits(1 + next(3)) + (next(2) ? "e" : "E") + (next(2) ? "-" : "") + digits(1 + next(2));
        case 5: {
            const char* edges[] = {".5", "5.", "1e39", "-1e39", "1e-46", "1e-40", "4294967297", "-2147483649",
                                   "2147483648", "16777217", "0.000000000000000000001", ".", "-", "x1", "1.2.3"};
            return text + edges[next(sizeof edges / sizeof *edges)];
        }
        default: return text + digits(1 + next(7));
        }
    };
    const char* gaps[] = {" ", ",", "\n", ", ", "\t", "\r\n", ",\n  "};
    int wrong = 0;
    const std::string node = " }\n  Cube { width 1.41 height 1 depth 1 }\n  Coordinate3 { point [ 0 0 0, 1 0 0 ] }\n";
    for (int list = 0; list < 800; ++list) {
        const bool bracket = list % 8 != 0;
        const bool small = list % 4 == 1;
        const std::size_t values = bracket ? 1 + next(list % 3 == 0 ? 400 : 40) : 3;
        std::string text = std::string(gaps[next(7)]) + (bracket ? "[" : "");
        Floats expected;
        int lines = 1;
        for (std::size_t i = 0; i < values; ++i) {
            text += small && next(4) ? (next(2) ? " " : ", ") : gaps[next(7)];
            const std::string v = value(small);
            text += v;
            expected.push_back(ParseFloatText(v));
        }
        const std::string gap = small && next(2) ? " " : gaps[next(7)];
        text += gap + (bracket ? "]" : "7 }");
        // Without brackets the reader takes the blank after the last value
        // (a carriage return dropped before it) and no more.
        std::string rest = bracket ? "" : gap.substr(gap.find_first_not_of('\r') + 1) + "7 }";
        if (list % 2 == 0) {
            text += node;
            rest += node;
        }
        for (char c : text) lines += c == '\n';
        lines -= static_cast<int>(std::count(rest.begin(), rest.end(), '\n'));
        rest.erase(std::remove(rest.begin(), rest.end(), '\r'), rest.end());
        for (int into = 0; into < 3; ++into) {
            Feed(text);
            const std::size_t room = next(values + 3);
            source.numbers.values.assign(room, -1.0f);
            source.numbers.size = static_cast<std::int32_t>(room);
            std::int32_t count = 0;
            ListVector<float> floats;
            ListTarget target;
            target.floats = &floats;
            ASSERT_EQ(into == 0 ? GetMFVec3f(source, count) : GetMFVec3f(source, count, target), 0) << text;
            if (into == 2) {
                Feed(text);
                count = CountMFVec3f(source);
            }
            ASSERT_EQ(static_cast<std::size_t>(count), expected.size()) << text;
            EXPECT_EQ(source.lineNumber, lines) << text;
            EXPECT_EQ(Rest(), rest) << text;
            if (into == 2) continue;
            // Lists this short stay in the number storage.
            ASSERT_FALSE(target.active);
            const Floats stored = Stored(source, count);
            for (std::size_t i = 0; i < expected.size(); ++i) {
                if (std::memcmp(&stored[i], &expected[i], sizeof(float)) != 0 && ++wrong < 5)
                    ADD_FAILURE() << text << ": value " << i;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}
