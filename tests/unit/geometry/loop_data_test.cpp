/*
 * Checks the data behind the generated loop form in three steps: which floats may be carried as
 * text, how a block lays out its digits and array sizes, and how step texts become case numbers.
 * Floats and integers are gathered with add and then handed together to WriteLoopData, whose
 * in-memory output is searched for exact fragments.
 */
#include <gtest/gtest.h>

#include <limits>

#include "emit/output_file.h"
#include "base/thread_pool.h"
#include "geometry/loop_data.h"

namespace {
// A number goes into the loop form's data only when the generated reader
// turns its text back into the same float: at most 15 digits, finite.
struct CarriedCase {
    float value;
    std::uint16_t precision;
    bool carried;
    const char* why;
};

// Whole digits and decimals count together: 999999995904 has 12, so 3 decimals make 15, while the
// 13 of 9999999827968 make 16.
const CarriedCase kCarriedCases[] = {
    {999999995904.0f, 3, true, "15 digits"},
    {9999999827968.0f, 3, false, "16 digits"},
    {999999986991104.0f, 0, true, "15 digits, no decimals"},
    {0.5f, 14, true, "15 digits, all but one decimals"},
    {0.5f, 15, false, "16 digits"},
    {0.5f, 16, false, "above the precision carried"},
    {-0.0004f, 3, true, "a minus sign on zero digits"},
    {std::numeric_limits<float>::infinity(), 4, false, "not finite"},
    {std::numeric_limits<float>::quiet_NaN(), 4, false, "not a number"},
};

TEST(LoopFloats, CarriesOnlyTextsReadBackExactly) {
    for (const CarriedCase& c : kCarriedCases) {
        ThreadPool pool(2);
        LoopFloats floats(c.precision, pool);
        // One value that cannot be carried turns down the whole call, so the count stays 0 even
        // where the 1.0 before it would fit.
        const float values[2] = {1.0f, c.value};
        EXPECT_EQ(floats.add(values, 2), c.carried) << c.why;
        EXPECT_EQ(floats.count(), c.carried ? 2 : 0) << c.why;
    }
}

// The block holds the line form's digits, floats then integers, and sizes
// its arrays by them.
TEST(LoopData, BlockHoldsTheLineFormDigitsInOrder) {
    ThreadPool pool(2);
    LoopFloats floats(2, pool);
    // 0.125 is exact in binary, so two decimals are a tie, expected as 0.12.
    const float values[4] = {1.0f, -2.5f, 0.125f, 3.0f};
    ASSERT_TRUE(floats.add(values, 4));
    const std::vector<std::int32_t> list = {7, -1, 12};
    LoopInts ints;
    EXPECT_EQ(ints.add(list), 0u);
    OutputFile out;
    out.createInMemory();
    WriteLoopData(pool, out, 1, floats, ints, {"int loopLocal;"});
    const std::string text(out.text());
    EXPECT_NE(text.find("\t\t\t\"1.00 -2.50 0.12 3.00\",\n\t\t\t\"7 -1 12\",\n\t\t};\n"), std::string::npos) << text;
    EXPECT_NE(text.find("static GLfloat loopFloats[4];"), std::string::npos);
    EXPECT_NE(text.find("static int loopInts[3];"), std::string::npos);
    EXPECT_NE(text.find("\t\tint loopLocal;\n\t\tif ( !loopReady ) {"), std::string::npos);
}

TEST(LoopSteps, DistinctTextsBecomeCasesEmptyOnesNone) {
    LoopSteps steps;
    // Numbers go by first appearance: a is 1 and b is 2, as the empty text between them takes 0
    // and uses up no number.
    for (const char* text : {"a\n", "", "b\n", "a\n", "b\n", ""}) steps.add(text);
    EXPECT_EQ(steps.cases(), (std::vector<std::int32_t>{1, 0, 2, 1, 2, 0}));
}
}  // namespace
