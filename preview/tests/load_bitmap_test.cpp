// LoadBitmapFile: uncompressed 24-bit BMP files, their pixels handed back
// three bytes each in file order (blue, green, red), bottom row first,
// without row padding; anything else refused with both sizes 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "glUtils.h"

namespace fs = std::filesystem;

namespace {
using Bytes = std::vector<std::uint8_t>;

// Appends the low `count` bytes of `value`, lowest byte first, which is the order BMP headers use.
// Put(out, 54, 4) appends 54, 0, 0, 0.
void Put(Bytes& out, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The header fields the tests vary. The defaults describe the 3 x 2 picture of kBottomRow and
// kTopRow, so a test changes just the field it is about.
struct BmpFields {
    std::int32_t width = 3;
    std::int32_t height = 2;  // negative: rows stored top first
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
};

// A BMP file: both headers, then `rows` exactly as given (padding included).
Bytes MakeBmp(const BmpFields& f, const Bytes& rows) {
    Bytes out = {'B', 'M'};
    // The file size: 14 bytes of file header, 40 of info header, then the rows. With both 12-byte
    // rows that makes 78.
    Put(out, static_cast<std::uint32_t>(54 + rows.size()), 4);
    Put(out, 0, 4);
    // Where the pixels start, directly behind the two headers.
    Put(out, 54, 4);
    Put(out, 40, 4);
    Put(out, static_cast<std::uint32_t>(f.width), 4);
    // The cast keeps the two's complement bits, so a height of -2 is stored as 0xFFFFFFFE and
    // reads back as negative.
    Put(out, static_cast<std::uint32_t>(f.height), 4);
    Put(out, 1, 2);
    Put(out, f.bitCount, 2);
    Put(out, f.compression, 4);
    Put(out, static_cast<std::uint32_t>(rows.size()), 4);
    // Resolution across and down, then the two colour table counts; zero is allowed for all four.
    for (int i = 0; i < 4; ++i) Put(out, 0, 4);
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

// A 3 x 2 picture: bytes 1..9 on the bottom row, 10..18 on the top row, each
// row padded to 12 bytes with 0xEE.
const Bytes kBottomRow = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE};
const Bytes kTopRow = {10, 11, 12, 13, 14, 15, 16, 17, 18, 0xEE, 0xEE, 0xEE};

// The order of the arguments is the order in the file, so swapping them turns bottom-up rows into
// top-down ones.
Bytes Join(const Bytes& first, const Bytes& second) {
    Bytes out = first;
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

// Gives each test a directory of its own. The process id in the name keeps test processes that run
// at the same time from deleting each other's files.
class LoadBitmap : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kestrel-bmp-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const Bytes& bytes) {
        const fs::path path = dir / name;
        // `name` may hold a subdirectory, as "maps/brick.bmp" does.
        fs::create_directories(path.parent_path());
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    // Loads the file and returns its pixels, or the sizes reported when none.
    Bytes Load(const std::string& path, int& height, int& width) {
        // Both sizes start at 7, a value no test expects, so a 0 seen afterwards was put there by
        // the loader.
        height = width = 7;
        unsigned char* pixels = LoadBitmapFile(path.c_str(), &height, &width);
        if (!pixels) return {};
        // Copies height x width x 3 bytes, 18 for the 3 x 2 picture, before the buffer is freed.
        Bytes out(pixels, pixels + static_cast<std::size_t>(height) * static_cast<std::size_t>(width) * 3);
        std::free(pixels);
        return out;
    }

    fs::path dir;
};

// Both files hold the same picture with their rows in opposite order, so one expected result
// serves both; the 0xEE padding must not appear in it. The height comes back as 2 even where the
// file says -2.
TEST_F(LoadBitmap, HandsBackFileOrderBottomRowFirstWithoutPadding) {
    const Bytes expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    BmpFields topDown;
    topDown.height = -2;
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"bottom-up rows", MakeBmp({}, Join(kBottomRow, kTopRow))},
        {"top-down rows", MakeBmp(topDown, Join(kTopRow, kBottomRow))},
    };
    for (const auto& c : cases) {
        int height, width;
        EXPECT_EQ(Load(Write("picture.bmp", c.file), height, width), expected) << c.name;
        EXPECT_EQ(height, 2) << c.name;
        EXPECT_EQ(width, 3) << c.name;
    }
}

TEST_F(LoadBitmap, TriesBackslashNamesWithSlashes) {
    Write("maps/brick.bmp", MakeBmp({}, Join(kBottomRow, kTopRow)));
    int height, width;
    // The backslash is part of the name passed in, while the file was written under a real "maps"
    // directory. Finding all 18 bytes shows that the name was tried with a slash.
    EXPECT_EQ(Load((dir / "maps\\brick.bmp").string(), height, width).size(), 18u);
    EXPECT_EQ(height, 2);
}

TEST_F(LoadBitmap, RefusesWhatIsNoUncompressed24BitBmp) {
    const Bytes pixels = Join(kBottomRow, kTopRow);
    BmpFields eightBit, compressed, noWidth;
    eightBit.bitCount = 8;
    compressed.compression = 1;
    noWidth.width = 0;
    Bytes notBm = MakeBmp({}, pixels);
    notBm[0] = 'P';
    // Each file departs from the good picture in one respect. "pixels cut short" still announces
    // two rows, 24 bytes with padding, but carries 12.
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"not BM", notBm},
        {"8-bit", MakeBmp(eightBit, pixels)},
        {"run-length compressed", MakeBmp(compressed, pixels)},
        {"zero width", MakeBmp(noWidth, pixels)},
        {"pixels cut short", MakeBmp({}, kBottomRow)},
        {"header cut short", Bytes{'B', 'M', 0, 0}},
    };
    for (const auto& c : cases) {
        int height, width;
        EXPECT_TRUE(Load(Write("bad.bmp", c.file), height, width).empty()) << c.name;
        EXPECT_EQ(height, 0) << c.name;
        EXPECT_EQ(width, 0) << c.name;
    }
    // A missing file is refused in the same way as a bad one.
    int height, width;
    EXPECT_TRUE(Load((dir / "missing.bmp").string(), height, width).empty());
    EXPECT_EQ(width, 0);
}
}  // namespace
