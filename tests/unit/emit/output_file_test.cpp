// An in-memory output grows as it is written and must gather byte for byte
// what a file gets, whichever way the bytes come and however far past its
// first storage; created again, it starts empty.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "emit/output_file.h"
#include "support/conversion_run.h"

namespace {
// Every way of writing, in turns, until well past a file's buffer.
void WriteEveryWay(OutputFile& out) {
    const std::string line = "glVertex3f( 1.0000, -2.5000, 3.2500 );\n";
    const std::string big(70000, 'b');
    for (int k = 0; k < 3000; ++k) {
        out.write(line);
        out.put(static_cast<char>('a' + k % 26));
        out.writeTabs(k % 40);
        char* place = out.reserve(4096);
        std::memset(place, 'r', static_cast<std::size_t>(k % 300));
        out.commit(static_cast<std::size_t>(k % 300));
        if (k % 500 == 0) out.writeRaw(big);
        out.writeRaw("raw;");
    }
}
}  // namespace

TEST(OutputFile, InMemoryGathersWhatAFileGets) {
    const std::string path = (NewScratchDirectory() / "out.txt").string();
    OutputFile file;
    ASSERT_TRUE(file.create(path));
    WriteEveryWay(file);
    const std::int64_t filePosition = file.position();
    file.close();
    std::ifstream in(path, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();

    OutputFile memory;
    for (int round = 0; round < 2; ++round) {
        memory.createInMemory();
        WriteEveryWay(memory);
        EXPECT_EQ(memory.position(), filePosition) << "round " << round;
        EXPECT_TRUE(std::string(memory.text()) == written.str()) << "round " << round;
    }
    EXPECT_GT(written.str().size(), std::size_t{1} << 20);
}
