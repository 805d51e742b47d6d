// Real scenes written by other programs, kept outside the repository (the
// corpus directory beside the project). Each file must convert, every file
// it generates must compile, and what the generated code draws, measured by
// the GL recorder, must equal the table of the corpus README: the counts
// exactly, the bounding box within a small tolerance. A "-" or a text in
// parentheses in a count column means that count is not compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "gl_recorder/drawing_report.h"
#include "golden/runner/file_tree.h"
#include "golden/runner/generated_code.h"
#include "golden/runner/process.h"

namespace fs = std::filesystem;

namespace {
// Six decimals keep the written coordinates far inside the box tolerance.
const char* const kConfiguration = "PRECISION 6\n";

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

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> names;
    std::error_code error;
    if (!fs::is_directory(KESTREL_CORPUS_DIR, error)) return {""};  // one test, to say it is absent
    for (const auto& entry : fs::directory_iterator(KESTREL_CORPUS_DIR))
        if (entry.path().extension() == ".wrl") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class CorpusTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusTest, ConvertsCompilesAndDrawsTheTable) {
    if (GetParam().empty()) GTEST_SKIP() << "no corpus directory at " << KESTREL_CORPUS_DIR;
    const fs::path corpus(KESTREL_CORPUS_DIR);
    const auto table = ReadTable(corpus / "README.md");
    const auto row = table.find(GetParam());
    ASSERT_NE(row, table.end()) << GetParam() << " has no row in " << (corpus / "README.md");

    const fs::path root = MakeScratchDirectory("kestrel-corpus");
    const fs::path work = root / "work";
    const fs::path build = root / "build";
    fs::create_directories(build);
    fs::create_directories(work);
    fs::copy_file(corpus / GetParam(), work / GetParam());
    WriteFile(work / "KESTREL.Cfg", kConfiguration);

    const ProcessResult run = RunProcess({KESTREL_BINARY, GetParam()}, work, root / "capture", 300);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    FileTree outputs = ReadTree(work);
    outputs.erase(GetParam());
    outputs.erase("KESTREL.Cfg");

    const std::vector<std::string> sources = GeneratedSources(outputs);
    ASSERT_EQ(CompileGenerated(work, sources, build), "") << "generated code does not compile";
    const DrawingRun drawing = DrawWithRecorder(sources, MainDrawFunction(outputs), build);
    ASSERT_EQ(drawing.problem, "");
    std::string error;
    const auto drawn = ParseDrawingReport(drawing.report, &error);
    ASSERT_TRUE(drawn) << error;
    DrawingReport expected = row->second;
    expected.counts["faults"] = 0;
    EXPECT_EQ(CompareDrawing(expected, *drawn), "") << "drew:\n" << drawing.report << drawing.details;
    if (!HasFailure()) fs::remove_all(root);
}

std::string FileTestName(const ::testing::TestParamInfo<std::string>& info) {
    if (info.param.empty()) return "CorpusAbsent";
    std::string name = info.param.substr(0, info.param.size() - 4);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTest, ::testing::ValuesIn(CorpusFiles()), FileTestName);
