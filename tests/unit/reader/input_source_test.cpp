#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "reader/input_source.h"
#include "support/conversion_run.h"

// A file is read through a small first buffer, and through larger ones once
// the list readers read ahead: every byte comes once and in order, whether
// the reads ahead come at once, after the first buffer, after several
// refills or never, and after a rewind.
TEST(InputSource, ReadsEveryByteAsItsBuffersGrowWithTheReadsAhead) {
    std::string text;
    for (std::size_t i = 0; text.size() < 5 * InputSource::kFirstChunk + 12345; ++i)
        text += i % 61 == 0 ? '\n' : static_cast<char>('a' + (i * 7) % 26);
    const std::filesystem::path scratch = NewScratchDirectory();
    const std::string path = (scratch / "bytes.txt").string();
    std::ofstream(path, std::ios::binary) << text;

    // Bytes read between reads ahead (0: none).
    for (const std::size_t every : {std::size_t{0}, std::size_t{1}, std::size_t{300000}, 3 * InputSource::kFirstChunk}) {
        std::unique_ptr<InputSource> input = InputSource::OpenFile(path, 2 * InputSource::kFirstChunk + 7);
        ASSERT_NE(input, nullptr);
        for (int pass = 0; pass < 2; ++pass) {
            std::size_t wrong = 0;
            std::size_t i = 0;
            for (int c = input->get(); c != InputSource::kEnd; c = input->get(), ++i) {
                if (i >= text.size() || c != static_cast<unsigned char>(text[i])) ++wrong;
                if (every != 0 && i % every == 0) input->readAhead();
            }
            EXPECT_EQ(i, text.size()) << every << " pass " << pass;
            EXPECT_EQ(wrong, 0u) << every << " pass " << pass;
            ASSERT_TRUE(input->rewind());
        }
    }
    std::filesystem::remove_all(scratch);
}
