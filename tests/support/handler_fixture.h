// A node handler run on its own: fresh state, PRECISION 4, SEPARATOR 1,
// depth 1, the code stream a scratch file, the source a string.
#pragma once

#include <gtest/gtest.h>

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

class HandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearConversionState();
        conv.settings.precision = 4;
        conv.settings.separator = 1;
        path_ = std::filesystem::temp_directory_path() /
                ("kestrel-handler-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_) + ".c");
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
    // The next token the dispatcher would read, or "<end>".
    static std::string NextToken() {
        char token[kTokenSize];
        return GetSFToken(token) == 0 ? std::string(token) : std::string("<end>");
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
