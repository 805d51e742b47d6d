#include <gtest/gtest.h>

#include "support/conversion_run.h"

// Malformed lists stop the run in the counting pass: the message with the
// source's own line (the header is line 1), the closing line, no output file.
TEST(PreScan, MalformedListsStopBeforeAnyOutput) {
    struct Case { const char* source; const char* message; } cases[] = {
        {"#VRML V1.0 ascii\nCoordinate3 { }\n",
         "Found 'Coordinate3 { }' instead of 'Coordinate3 { point'. (Line:2)."},
        {"#VRML V1.0 ascii\n\nCoordinate3 [ ]\n", "Found 'Coordinate3 [' instead of 'Coordinate3 {'. (Line:3)."},
        {"#VRML V1.0 ascii\nNormal { point [ ] }\n", "Found 'Normal { point' instead of 'Normal { vector'. (Line:2)."},
        {"#VRML V1.0 ascii\nTextureCoordinate2 x }\n",
         "Found 'TextureCoordinate2 x' instead of 'TextureCoordinate2 {'. (Line:2)."},
        {"#VRML V1.0 ascii\nCoordinate3 { point [ 0 0 0 ] translation 1 2 3 }\n", "Unbalance brace '}'. (Line:2)."},
        {"#VRML V1.0 ascii\nMaterial {\n diffuseColor [ 1 0 0 } ]\n}\n",
         "Unbalanced braces '{}' in 'GetMFLong' (Line:3)."},
        {"#VRML V1.0 ascii\nIndexedFaceSet { coordIndex ] }\n",
         "Unbalanced brackets '[]' in 'GetMFLong' (Line:2)."},
        {"#VRML V1.0 ascii\nIndexedFaceSet { coordIndex [ 0 1\n", "Reached EOF at 'GetMFLong'."},
        // A LOD's range is a list like any other.
        {"#VRML V1.0 ascii\nLOD {\n range [ 10, 20 }\n}\n", "Unbalanced braces '{}' in 'GetMFLong' (Line:3)."},
    };
    for (const auto& c : cases) {
        ConversionRun run = RunConversion(c.source);
        EXPECT_EQ(run.exitCode, 1) << c.source;
        EXPECT_EQ(run.out, std::string("\n") + c.message + "\n\nConvertion NOT successful.\n") << c.source;
        EXPECT_TRUE(run.files.empty()) << c.source;
    }
}
