// Real scenes written by other programs, kept outside the repository (the
// corpus directories beside the project). Each file must convert, every file
// it generates must compile, and what the generated code draws, measured by
// the GL recorder, must equal the table of its directory's README: the counts
// exactly, the bounding box within a small tolerance. Counts are compared
// only for files without primitive shapes or text, which the peer tessellates
// at its own complexity; a "-" or a text in parentheses in a count column is
// not compared either. The only warnings allowed are those for the text and
// inlined-file nodes and the extension nodes the converter skips, one per
// node. Files whose box is known to differ are listed below with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "gl_recorder/drawing_report.h"
#include "golden/runner/file_tree.h"
#include "golden/runner/generated_code.h"
#include "golden/runner/process.h"

namespace fs = std::filesystem;

namespace {
// Six decimals keep the written coordinates far inside the box tolerance.
const char* const kConfiguration = "PRECISION 6\n";

// The corpus directories, beside the project.
const std::array<const char*, 2> kDirectories = {"corpus", "corpus2"};

// Where the expected box is not the table's row, and why. Counts are never
// excused here.
struct KnownDifference {
    enum class Box { REPLACED, WITHIN, NOT_COMPARED };
    const char* directory;
    const char* file;
    Box box;
    std::array<double, 6> replacement;  // REPLACED: the box to compare instead
    double tolerance;                   // WITHIN: how far each coordinate may stray
    const char* reason;
};

constexpr const char* kTextSkipped =
    "AsciiText is skipped with a warning, so nothing of the text is drawn, while the peer's box holds it";

const KnownDifference kKnownDifferences[] = {
    {"corpus2", "castle_blender_castle.wrl", KnownDifference::Box::REPLACED,
     {-127.795, -98.4478, -1.9804, 128.362, 104.928, 64}, 0,
     "the peer's box transforms each mesh's own box through rotating MatrixTransforms; the README's note gives "
     "the box of the drawn vertices, which is what the recorder measures"},
    {"corpus2", "castle_parts_primitives.wrl", KnownDifference::Box::WITHIN, {}, 0.006,
     "its first Cylinder has PER_PART materials and is written as vertices: 15 sides of 24 degrees, whose "
     "leftmost vertex lies at -sin(84 deg) = -0.99452 of the radius, where the peer's box is the round shape's"},
    {"corpus2", "castle_shape_hints.wrl", KnownDifference::Box::NOT_COMPARED, {}, 0, kTextSkipped},
    {"corpus2", "castle_text.wrl", KnownDifference::Box::NOT_COMPARED, {}, 0, kTextSkipped},
    {"corpus2", "coin_asciitext.wrl", KnownDifference::Box::NOT_COMPARED, {}, 0, kTextSkipped},
    {"corpus2", "coin_fontstyle.wrl", KnownDifference::Box::NOT_COMPARED, {}, 0, kTextSkipped},
};

const KnownDifference* FindKnownDifference(const std::string& directory, const std::string& file) {
    for (const KnownDifference& known : kKnownDifferences)
        if (directory == known.directory && file == known.file) return &known;
    return nullptr;
}

// Empty when each coordinate of `drawn`'s box is within `tolerance` of `expected`'s.
std::string CompareBoxWithin(const DrawingReport& expected, const DrawingReport& drawn, double tolerance) {
    if (!drawn.hasBox || drawn.boxEmpty) return "box: nothing drawn\n";
    for (std::size_t i = 0; i < 6; ++i)
        if (std::fabs(expected.box[i] - drawn.box[i]) > tolerance)
            return "box coordinate " + std::to_string(i) + ": expected " + std::to_string(expected.box[i]) +
                   ", drew " + std::to_string(drawn.box[i]) + "\n";
    return "";
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    std::string cell;
    std::getline(row, cell, '|');  // before the first bar
    while (std::getline(row, cell, '|')) {
        const std::size_t first = cell.find_first_not_of(' ');
        const std::size_t last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    if (!cells.empty() && cells.back().empty()) cells.pop_back();  // after the last bar
    return cells;
}

// The expected drawing of a table row: file, triangles, segments, points, box.
// A row with nothing drawn and a zero box means an empty drawing.
std::optional<DrawingReport> RowDrawing(const std::vector<std::string>& cells) {
    if (cells.size() != 5) return std::nullopt;
    DrawingReport report;
    const char* keys[] = {"triangles", "segments", "points"};
    for (int i = 0; i < 3; ++i) {
        const std::string& text = cells[static_cast<std::size_t>(i) + 1];
        if (text.empty() || text == "-" || text.front() == '(') continue;
        report.counts[keys[i]] = std::stol(text);
    }
    std::string box = cells[4];
    for (char& c : box)
        if (c == ',') c = ' ';
    std::istringstream numbers(box);
    for (double& value : report.box)
        if (!(numbers >> value)) return std::nullopt;
    report.hasBox = true;
    const bool zeroBox = std::all_of(report.box.begin(), report.box.end(), [](double v) { return v == 0.0; });
    const bool nothingCounted = std::all_of(report.counts.begin(), report.counts.end(),
                                            [](const auto& count) { return count.second == 0; });
    report.boxEmpty = zeroBox && nothingCounted;
    return report;
}

std::map<std::string, DrawingReport> ReadTable(const fs::path& readme) {
    std::map<std::string, DrawingReport> table;
    std::ifstream in(readme);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("| ")) continue;
        const std::vector<std::string> cells = Cells(line);
        if (cells.empty() || !cells[0].ends_with(".wrl")) continue;
        if (auto drawing = RowDrawing(cells)) table[cells[0]] = *drawing;
    }
    return table;
}

// How often each word stands in the source outside comments and strings.
std::map<std::string, int> SourceWords(const std::string& text) {
    std::map<std::string, int> words;
    std::string word;
    bool inComment = false;
    bool inString = false;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '\n';
        if (inComment) {
            inComment = c != '\n';
            continue;
        }
        if (inString) {
            if (c == '\\') ++i;
            inString = c != '"';
            continue;
        }
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
            continue;
        }
        if (!word.empty()) ++words[word];
        word.clear();
        inComment = c == '#';
        inString = c == '"';
    }
    return words;
}

bool HoldsShapesOrText(const std::map<std::string, int>& words) {
    for (const char* keyword : {"Cube", "Sphere", "Cylinder", "Cone", "AsciiText"})
        if (words.count(keyword)) return true;
    return false;
}

// Lines of standard error that are not one of the skip warnings, and a
// mismatch between the warnings and the skipped nodes of the source.
std::string UnexpectedWarnings(const std::string& err, const std::map<std::string, int>& words) {
    static const std::regex kSkipWarning(
        "kestrel: warning: (AsciiText skipped: text is not converted|WWWInline skipped: the inlined file is not "
        "converted|Unknown node <[^>]+> skipped) \\(Line:[0-9]+\\)\\.");
    std::string unexpected;
    std::map<std::string, int> warned;
    std::istringstream lines(err);
    std::string line;
    while (std::getline(lines, line)) {
        if (!std::regex_match(line, kSkipWarning)) unexpected += line + "\n";
        for (const char* keyword : {"AsciiText", "WWWInline"})
            if (line.starts_with(std::string("kestrel: warning: ") + keyword)) ++warned[keyword];
    }
    for (const char* keyword : {"AsciiText", "WWWInline"}) {
        const auto written = words.find(keyword);
        const int expected = written == words.end() ? 0 : written->second;
        if (warned[keyword] != expected)
            unexpected += std::string(keyword) + ": " + std::to_string(expected) + " in the source, " +
                          std::to_string(warned[keyword]) + " warned\n";
    }
    return unexpected;
}

struct CorpusFile {
    std::string directory;  // empty: the directory is absent
    std::string name;
};

void PrintTo(const CorpusFile& file, std::ostream* out) { *out << file.directory << "/" << file.name; }

std::vector<CorpusFile> CorpusFiles() {
    std::vector<CorpusFile> files;
    for (const char* directory : kDirectories) {
        const fs::path path = fs::path(KESTREL_SHARED_DIR) / directory;
        std::error_code error;
        if (!fs::is_directory(path, error)) {
            files.push_back({"", directory});  // one test, to say it is absent
            continue;
        }
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path))
            if (entry.path().extension() == ".wrl") names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        for (std::string& name : names) files.push_back({directory, std::move(name)});
    }
    return files;
}

class CorpusTest : public ::testing::TestWithParam<CorpusFile> {};

TEST_P(CorpusTest, ConvertsCompilesAndDrawsTheTable) {
    const CorpusFile& file = GetParam();
    if (file.directory.empty()) GTEST_SKIP() << "no corpus directory " << file.name << " in " << KESTREL_SHARED_DIR;
    const fs::path corpus = fs::path(KESTREL_SHARED_DIR) / file.directory;
    const auto table = ReadTable(corpus / "README.md");
    const auto row = table.find(file.name);
    ASSERT_NE(row, table.end()) << file.name << " has no row in " << (corpus / "README.md");

    const fs::path root = MakeScratchDirectory("kestrel-corpus");
    const fs::path work = root / "work";
    const fs::path build = root / "build";
    fs::create_directories(build);
    fs::create_directories(work);
    fs::copy_file(corpus / file.name, work / file.name);
    WriteFile(work / "KESTREL.Cfg", kConfiguration);
    const std::map<std::string, int> words = SourceWords(ReadTree(work)[file.name]);

    const ProcessResult run = RunProcess({KESTREL_BINARY, file.name}, work, root / "capture", 300);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(UnexpectedWarnings(run.err, words), "") << run.err;
    FileTree outputs = ReadTree(work);
    outputs.erase(file.name);
    outputs.erase("KESTREL.Cfg");

    const std::vector<std::string> sources = GeneratedSources(outputs);
    ASSERT_EQ(CompileGenerated(work, sources, build), "") << "generated code does not compile";
    const DrawingRun drawing = DrawWithRecorder(sources, MainDrawFunction(outputs), build);
    ASSERT_EQ(drawing.problem, "");
    std::string error;
    const auto drawn = ParseDrawingReport(drawing.report, &error);
    ASSERT_TRUE(drawn) << error;
    DrawingReport expected = row->second;
    if (HoldsShapesOrText(words)) expected.counts.clear();
    const KnownDifference* known = FindKnownDifference(file.directory, file.name);
    SCOPED_TRACE(known ? known->reason : "drawn as the README's table says");
    if (known && known->box == KnownDifference::Box::REPLACED) expected.box = known->replacement;
    if (known && known->box == KnownDifference::Box::WITHIN) {
        EXPECT_EQ(CompareBoxWithin(expected, *drawn, known->tolerance), "") << "drew:\n" << drawing.report;
    }
    if (known && known->box != KnownDifference::Box::REPLACED) expected.hasBox = false;
    expected.counts["faults"] = 0;
    EXPECT_EQ(CompareDrawing(expected, *drawn), "") << "drew:\n" << drawing.report << drawing.details;
    if (!HasFailure()) fs::remove_all(root);
}

std::string FileTestName(const ::testing::TestParamInfo<CorpusFile>& info) {
    const CorpusFile& file = info.param;
    if (file.directory.empty()) return file.name + "_absent";
    std::string name = file.directory + "_" + file.name.substr(0, file.name.size() - 4);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTest, ::testing::ValuesIn(CorpusFiles()), FileTestName);
