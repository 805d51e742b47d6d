// --help, -h and --version, and the three places that describe the command
// line kept in step: every usage line, option and output file that --help
// names, with its description, is in the man page and in the README.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "golden/runner/file_tree.h"
#include "golden/runner/process.h"

namespace fs = std::filesystem;

namespace {
// Runs kestrel with `args` in a fresh directory holding a small scene;
// `left` gets the names of the files there afterwards.
ProcessResult RunKestrelWith(const std::vector<std::string>& args, std::vector<std::string>* left = nullptr) {
    const fs::path root = MakeScratchDirectory("kestrel-help");
    fs::create_directories(root / "work");
    std::ofstream(root / "work" / "scene.wrl") << "#VRML V1.0 ascii\nCube { }\n";
    std::vector<std::string> argv = {KESTREL_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    const ProcessResult result = RunProcess(argv, root / "work", root / "capture");
    if (left) {
        for (const auto& entry : fs::directory_iterator(root / "work")) left->push_back(entry.path().filename().string());
    }
    fs::remove_all(root);
    return result;
}

std::string CollapseBlanks(const std::string& text) { return std::regex_replace(text, std::regex("\\s+"), " "); }

// The man page as its reader sees the words: macro names, font changes and
// the escapes of '-' gone, blanks collapsed.
std::string ManPageWords() {
    std::string text = ReadFile(KESTREL_MAN_PAGE);
    text = std::regex_replace(text, std::regex("(^|\\n)\\.[A-Za-z]+"), "$1");
    text = std::regex_replace(text, std::regex("\\\\f[BIRP]"), "");
    text = std::regex_replace(text, std::regex("\\\\-"), "-");
    return CollapseBlanks(text);
}

// The README's words: code marks gone, blanks collapsed.
std::string ReadmeWords() { return CollapseBlanks(std::regex_replace(ReadFile(KESTREL_README), std::regex("`"), "")); }

// What --help describes: its usage lines, and each entry (an option or a
// file written) as its name and its description, continuation lines joined.
struct HelpEntry {
    std::string name;
    std::string description;
};
struct HelpContent {
    std::vector<std::string> usages;
    std::vector<HelpEntry> entries;
};

HelpContent ParseHelp(const std::string& help) {
    HelpContent content;
    std::istringstream lines(help);
    const std::regex usage("^(?:Usage:)? +(kestrel.*)$");
    const std::regex entry("^  (\\S.*?)  +(\\S.*)$");
    const std::regex continuation("^ {6,}(\\S.*)$");
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (content.entries.empty() && std::regex_match(line, match, usage)) {
            content.usages.push_back(match[1]);
        } else if (std::regex_match(line, match, entry)) {
            content.entries.push_back({match[1], match[2]});
        } else if (!content.entries.empty() && std::regex_match(line, match, continuation)) {
            content.entries.back().description += " " + match[1].str();
        }
    }
    return content;
}
}  // namespace

TEST(CommandLine, HelpAndVersionExitZeroAndWriteNothing) {
    std::vector<std::string> left;
    const ProcessResult help = RunKestrelWith({"--help"}, &left);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: kestrel [-o DIR] [--config FILE] SCENE.wrl\n", 0), 0u) << help.out;
    EXPECT_EQ(left, std::vector<std::string>{"scene.wrl"});

    struct Case { std::vector<std::string> args; std::string out; } cases[] = {
        {{"-h"}, help.out},
        // Asked for anywhere, the help is all that happens.
        {{"scene.wrl", "--help"}, help.out},
        {{"--version"}, std::string("kestrel ") + KESTREL_VERSION + "\n"},
        {{"scene.wrl", "--version", "--help"}, std::string("kestrel ") + KESTREL_VERSION + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> files;
        const ProcessResult run = RunKestrelWith(c.args, &files);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(files, std::vector<std::string>{"scene.wrl"});
    }
}

TEST(CommandLine, HelpManPageAndReadmeAgree) {
    const ProcessResult help = RunKestrelWith({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    const HelpContent content = ParseHelp(help.out);
    // The three usage lines, four options and five kinds of file.
    ASSERT_EQ(content.usages.size(), 3u) << help.out;
    ASSERT_EQ(content.entries.size(), 9u) << help.out;

    const std::string man = ManPageWords();
    const std::string readme = ReadmeWords();
    for (const std::string& usage : content.usages) {
        EXPECT_NE(man.find(usage), std::string::npos) << "man page lacks: " << usage;
        EXPECT_NE(readme.find(usage), std::string::npos) << "README lacks: " << usage;
    }
    for (const HelpEntry& entry : content.entries) {
        for (const std::string& words : {entry.name, entry.description}) {
            EXPECT_NE(man.find(words), std::string::npos) << "man page lacks: " << words;
            EXPECT_NE(readme.find(words), std::string::npos) << "README lacks: " << words;
        }
    }
}
