// The cached vector lines must be the lines the number writer makes, for
// every precision, text length and indentation, cached or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "emit/write_format.h"
#include "geometry/vector_text_cache.h"

namespace {
std::string Text(OutputFile& out) { return std::string(out.text()); }
}  // namespace

TEST(VectorTextCache, WritesTheLinesOfTheNumberWriter) {
    const std::vector<float> values = {0.0f,  -0.0f, 1.5f,     -2.25f, 123456.789f, -9876543.0f, 1e-7f,
                                       3e12f, 0.5f,  0.00005f, -1e30f, 7.0f,        8.0f,        9.0f};
    const VectorView<3> view{values.data(), static_cast<std::int32_t>(values.size() / 3)};
    const float outside[3] = {0.25f, -0.75f, 4.0f};
    for (std::uint16_t precision : {0, 1, 4, 6, 12, 13}) {
        for (long depth : {0L, 3L, 1500L}) {
            for (std::int64_t uses : {std::int64_t{0}, std::int64_t{100}}) {
                VectorTextCache cache;
                cache.prepare(view, uses, "glVertex3f( ", " );\n", precision);
                OutputFile cached;
                OutputFile plain;
                cached.createInMemory();
                plain.createInMemory();
                // Each vector twice (the second from the cache), then one outside the view.
                for (int round = 0; round < 2; ++round) {
                    for (std::int32_t n = 0; n < view.size; ++n) {
                        cache.writeLine(cached, depth, view.find(n));
                        WriteFloatsLine(plain, precision, depth, "glVertex3f( ", view.find(n), 3, " );\n");
                    }
                }
                cache.writeLine(cached, depth, outside);
                WriteFloatsLine(plain, precision, depth, "glVertex3f( ", outside, 3, " );\n");
                EXPECT_EQ(Text(cached), Text(plain)) << "precision " << precision << " depth " << depth;
            }
        }
    }
}
