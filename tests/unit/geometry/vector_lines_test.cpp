// The vector lines must be the lines the number writer makes, for every
// precision (with a fast formatter or not), text length and indentation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "emit/write_format.h"
#include "geometry/vector_lines.h"

TEST(VectorLines, WritesTheLinesOfTheNumberWriter) {
    const std::vector<float> values = {0.0f,  -0.0f, 1.5f,     -2.25f, 123456.789f, -9876543.0f, 1e-7f,
                                       3e12f, 0.5f,  0.00005f, -1e30f, 7.0f,        8.0f,        9.0f,
                                       1e38f, -3.4e38f, 0.25f, 1e-40f, -0.75f, 4.0f,
                                       // The edges of the inline routes: rounding up to 10 and
                                       // to 100, a nonzero value rounded to zero.
                                       9.99995f, -9.99995f, 9.9999495f, 99.99995f, -10.0f, 0.00004999f,
                                       -0.00004999f, -0.04f, 0.000125f, 5.5f, -0.0f, 0.0f};
    for (std::uint16_t precision : {0, 1, 2, 3, 4, 5, 6, 7, 12, 13}) {
        for (long depth : {-2L, 0L, 3L, 1024L, 1500L}) {
            VectorLines lines;
            lines.prepare("glVertex3f( ", " );\n", precision);
            OutputFile written;
            OutputFile expected;
            written.createInMemory();
            expected.createInMemory();
            for (std::size_t n = 0; n + 3 <= values.size(); ++n) {
                lines.writeLine(written, depth, &values[n]);
                WriteFloatsLine(expected, precision, depth, "glVertex3f( ", &values[n], 3, " );\n");
            }
            EXPECT_EQ(std::string(written.text()), std::string(expected.text()))
                << "precision " << precision << " depth " << depth;
        }
    }
}
