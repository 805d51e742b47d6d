// An in-memory output grows as it is written and must gather byte for byte
// what a file gets, whichever way the bytes come and however far past its
// first storage; created again, it starts empty.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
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
    const std::string written = ReadWholeFile(path);

    OutputFile memory;
    for (int round = 0; round < 2; ++round) {
        memory.createInMemory();
        WriteEveryWay(memory);
        EXPECT_EQ(memory.position(), filePosition) << "round " << round;
        EXPECT_TRUE(std::string(memory.text()) == written) << "round " << round;
    }
    EXPECT_GT(written.size(), std::size_t{1} << 20);
}

namespace {
// One way of writing a text, the same into a new and a rewritten file.
using WritingWay = void (*)(OutputFile&);

void WriteNothing(OutputFile&) {}
void WriteALine(OutputFile& out) { out.write("glEnd();\n"); }
void WritePastTheBuffer(OutputFile& out) { WriteEveryWay(out); }
// A mark taken, text written past the buffer, then replaced from the mark:
// the file keeps what went out beyond the replacing text.
void SeekBackPastAFlush(OutputFile& out) {
    out.write("case 1:\n");
    const std::int64_t mark = out.position();
    WriteEveryWay(out);
    out.seekTo(mark);
    out.write("default:\n");
}
void SeekBackInTheBuffer(OutputFile& out) {
    out.write("case 1:\n");
    const std::int64_t mark = out.position();
    out.write("case 2:\n");
    out.seekTo(mark);
    out.write("default:\n");
}
}  // namespace

// A file that exists is rewritten in place: whatever it held before (nothing,
// fewer or more bytes than the new text), it ends holding exactly what a new
// file written the same way holds.
TEST(OutputFile, ARewrittenFileHoldsWhatANewFileGets) {
    const std::filesystem::path folder = NewScratchDirectory();
    const std::string fresh = (folder / "fresh.c").string();
    const std::string rewritten = (folder / "rewritten.c").string();
    const struct {
        const char* name;
        WritingWay way;
    } ways[] = {{"nothing", WriteNothing},
                {"a line", WriteALine},
                {"past the buffer", WritePastTheBuffer},
                {"seek back past a flush", SeekBackPastAFlush},
                {"seek back in the buffer", SeekBackInTheBuffer}};
    const std::string before[] = {"", "short", std::string((1 << 21) + 7, 'o')};
    for (const auto& way : ways) {
        std::filesystem::remove(fresh);
        OutputFile out;
        ASSERT_TRUE(out.create(fresh));
        way.way(out);
        out.close();
        const std::string expected = ReadWholeFile(fresh);
        for (const std::string& old : before) {
            std::ofstream(rewritten, std::ios::binary) << old;
            ASSERT_TRUE(out.create(rewritten));
            way.way(out);
            out.close();
            EXPECT_TRUE(ReadWholeFile(rewritten) == expected)
                << way.name << " over " << old.size() << " bytes: " << ReadWholeFile(rewritten).size() << " bytes, not "
                << expected.size();
        }
    }
}

// A write the system refuses (a full disk: /dev/full takes no byte) is
// told once, with the name given, and only when it happens.
TEST(OutputFile, AFailedWriteIsToldWithItsName) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    for (const bool full : {false, true}) {
        const std::string path = full ? "/dev/full" : (NewScratchDirectory() / "out.c").string();
        std::string note;
        OutputFile out;
        ASSERT_TRUE(out.create(path));
        out.tellFailuresTo(note, "out.c");
        WriteEveryWay(out);
        out.close();
        EXPECT_EQ(out.failed(), full) << path;
        EXPECT_EQ(note, full ? "out.c" : "") << path;
    }
}
