#include "emit/fixed_vector.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "emit/number_format.h"

namespace {
using Vector = std::array<float, 3>;

// What the line writers wrote before: each number by FormatFixed, joined.
std::string Joined(const Vector& v, int precision) {
    char text[3 * kMaxFixedText + 4];
    std::size_t length = 0;
    for (int i = 0; i < 3; ++i) {
        length += FormatFixed(text + length, v[static_cast<std::size_t>(i)], static_cast<std::uint16_t>(precision));
        if (i < 2) {
            std::memcpy(text + length, ", ", 2);
            length += 2;
        }
    }
    return std::string(text, length);
}

template <class Check>
void ForEachPrecision(Check check) {
    [&]<int... P>(std::integer_sequence<int, P...>) {
        (check(std::integral_constant<int, P + 1>{}), ...);
    }(std::make_integer_sequence<int, fixed_digits::kMaxInlinePrecision>());
}

// The edge values of one number: signed and unsigned zeros, magnitudes
// rounded to zero with their sign kept, the last magnitudes written with one
// digit before the point and the first with two, beyond, non-finite.
template <int P>
std::vector<float> EdgeValues() {
    const float ten = fixed_digits::kTenOnceRounded<P>;
    const float unit = std::pow(10.0f, -static_cast<float>(P));
    return {0.0f,  -0.0f, 1e-45f, -1e-45f, 0.4f * unit,  -0.4f * unit, 1.0f,      -9.5f,    ten,
            -ten,  std::nextafter(ten, 0.0f), -std::nextafter(ten, 0.0f), 10.0f, -99.5f, 123456.0f,
            NAN,   INFINITY, -INFINITY};
}
}  // namespace

// The exact divisions by 5^P of the lanes, over every scaled magnitude
// (below 10^(P+1)) they meet.
TEST(FixedVector, FifthDivisionIsExact) {
    for (int p = 1; p <= fixed_digits::kMaxLanePrecision; ++p) {
        const auto five = static_cast<std::uint32_t>(std::pow(5, p));
        const auto limit = static_cast<std::uint32_t>(fixed_digits::PowerOfTen(p + 1)) >> p;
        const std::uint32_t multiplier = fixed_digits::kFifthMultiplier[p];
        for (std::uint32_t t = 0; t < limit; ++t)
            ASSERT_EQ((t * multiplier) >> (16 + fixed_digits::kFifthShift[p]), t / five)
                << "precision " << p << " t " << t;
    }
}

// Every vector of three edge values (every mix of signs, of numbers in and
// out of the lanes' range, in each position) and random vectors below 10
// and of every magnitude: the line is what the numbers joined one by one
// give, at every precision.
TEST(FixedVector, VectorMatchesNumbersJoined) {
    std::mt19937 random(1618);
    std::uniform_real_distribution<float> small(-10.0f, 10.0f);
    std::uniform_int_distribution<std::uint32_t> bits;
    auto check = [&](auto precision) {
        constexpr int P = decltype(precision)::value;
        std::vector<Vector> cases;
        const std::vector<float> edges = EdgeValues<P>();
        for (float a : edges)
            for (float b : edges)
                for (float c : edges) cases.push_back({a, b, c});
        for (int i = 0; i < 20000; ++i) {
            cases.push_back({small(random), small(random), small(random)});
            Vector any;
            for (float& value : any) {
                const std::uint32_t word = bits(random);
                std::memcpy(&value, &word, sizeof value);
            }
            cases.push_back(any);
        }
        char text[3 * 64 + 8];
        for (const Vector& v : cases) {
            ASSERT_EQ(std::string(text, FormatFixedVector<P>(text, v.data())), Joined(v, P))
                << "precision " << P << " vector " << v[0] << " " << v[1] << " " << v[2];
        }
    };
    ForEachPrecision(check);
}

// The four lines of a face formatted together: whenever every number is
// below 10 once rounded (and only then, else the writer goes line by line),
// each line is its lead, its vector as the numbers joined one by one, its
// tail; over faces of edge values in every position and random ones.
TEST(FixedVector, FaceMatchesLinesJoined) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> small(-10.0f, 10.0f);
    auto check = [&](auto precision) {
        constexpr int P = decltype(precision)::value;
        const std::vector<float> edges = EdgeValues<P>();
        std::uniform_int_distribution<std::size_t> pick(0, edges.size() - 1);
        for (int round = 0; round < 20000; ++round) {
            std::array<Vector, 4> face;
            for (Vector& v : face) {
                for (float& value : v) value = round % 2 == 0 ? small(random) : edges[pick(random)];
            }
            // One edge value among random ones, in each position in turn.
            if (round % 2 == 0) {
                const auto line = static_cast<std::size_t>(round / 2 % 4);
                const auto number = static_cast<std::size_t>(round / 8 % 3);
                face[line][number] = edges[pick(random)];
            }
            std::string expected;
            bool inRange = true;
            for (int i = 0; i < 4; ++i) {
                expected += "<" + std::to_string(i) + "|" + Joined(face[static_cast<std::size_t>(i)], P) + "|>\n";
                for (float value : face[static_cast<std::size_t>(i)])
                    inRange = inRange && std::fabs(value) < fixed_digits::kTenOnceRounded<P>;
            }
            const float* lines[4] = {face[0].data(), face[1].data(), face[2].data(), face[3].data()};
            char text[4 * (3 * 64 + 16)];
            char* end = text;
            const auto lead = [](char* p, int i) {
                const char piece[3] = {'<', static_cast<char>('0' + i), '|'};
                std::memcpy(p, piece, 3);
                return p + 3;
            };
            const auto tail = [](char* p, int) {
                std::memcpy(p, "|>\n", 3);
                return p + 3;
            };
            const bool taken = FormatFixedFace<P>(end, lines, lead, tail);
            ASSERT_EQ(taken, inRange && KESTREL_FIXED_VECTOR_SSE2 && P <= fixed_digits::kMaxLanePrecision)
                << "precision " << P << "\n" << expected;
            if (taken) {
                ASSERT_EQ(std::string(text, end), expected) << "precision " << P;
            }
        }
    };
    ForEachPrecision(check);
}
