// Helpers of the scene structure tests: whole conversions of small scenes,
// and single handlers run over a string source with their code captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "driver/conversion_state.h"
#include "emit/output_file.h"
#include "reader/input_source.h"
#include "reader/token_reader.h"
#include "support/conversion_run.h"

// A source file: the header line and `nodes`, ended by a line feed.
inline std::string SceneSource(const std::string& nodes) { return "#VRML V1.0 ascii\n" + nodes + "\n"; }

// The drawing body of `nodes` converted with `config` (default: an empty
// configuration file, PRECISION 4, SEPARATOR 1).
inline std::string SceneBody(const std::string& nodes, const char* config = "") {
    return DrawingBody(RunConversion(SceneSource(nodes), config));
}

// `count` tabs followed by `text`.
inline std::string Tabs(int count, const std::string& text) { return std::string(static_cast<std::size_t>(count), '\t') + text; }

// A generated file of `run`, or "<no NAME>".
inline std::string FileOf(const ConversionRun& run, const std::string& name) {
    auto it = run.files.find(name);
    return it == run.files.end() ? "<no " + name + ">" : it->second;
}

// A handler run on its own: fresh state, PRECISION 4, depth 1, the code
// stream a scratch file, the source a string.
class SceneHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearConversionState();
        conv.settings.precision = 4;
        conv.settings.separator = 1;
        path_ = std::filesystem::temp_directory_path() /
                ("kestrel-scene-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_) + ".c");
        code_ = NewOutputFile();
        ASSERT_TRUE(code_->create(path_.string()));
        conv.object.codeOut = code_;
    }
    void TearDown() override {
        conv.inputStream = nullptr;
        ClearConversionState();
        std::filesystem::remove(path_);
    }
    // A fresh start for the next case of a table.
    void Restart() {
        TearDown();
        SetUp();
    }
    // Makes `text` the rest of the source, from line 1.
    void Feed(const std::string& text) {
        source_ = InputSource::FromString(text);
        conv.inputStream = source_.get();
        conv.lineNumber = 1;
    }
    static std::string Message() { return conv.messageBuffer; }
    // The code written so far (the stream is closed by this).
    std::string Code() {
        code_->close();
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static inline int serial_ = 0;
    std::filesystem::path path_;
    OutputFile* code_ = nullptr;
    std::unique_ptr<InputSource> source_;
};
