#include <gtest/gtest.h>

#include "support/conversion_run.h"

TEST(Driver, EmptySceneWritesFrameAndSucceeds) {
    ConversionRun run = RunConversion("#VRML V1.0 ascii\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "\nNodes left on the stack = 0\nConvertion successful.\n");
    EXPECT_EQ(run.files.size(), 2u);
    EXPECT_EQ(DrawingBody(run), "");
}

TEST(Driver, UnknownKeywordFailsWithMessage) {
    ConversionRun run = RunConversion("#VRML V1.0 ascii\nBogus { }\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "\nFound <Bogus> and discarded (Line:2).\n\nConvertion NOT successful.\n");
}
