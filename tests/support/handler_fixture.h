// A node handler run on its own: a fresh conversion, PRECISION 4,
// SEPARATOR 1, depth 1, the code stream a scratch file, the source a string.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "reader/input_source.h"
#include "reader/token_reader.h"

class HandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        conv.settings.precision = 4;
        conv.settings.separator = 1;
        path_ = std::filesystem::temp_directory_path() /
                ("kestrel-handler-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_) + ".c");
        code_ = NewOutputFile(conv);
        ASSERT_TRUE(code_->create(path_.string()));
        conv.object.codeOut = code_;
    }
    void TearDown() override {
        conv.source.input = nullptr;
        std::filesystem::remove(path_);
    }
    // A fresh start for the next case of a table: a new conversion.
    void Restart() {
        TearDown();
        std::destroy_at(&conv);
        std::construct_at(&conv, 1u);
        SetUp();
    }
    // Makes `text` the rest of the source, from line 1.
    void Feed(const std::string& text) {
        source_ = InputSource::FromString(text);
        conv.source.input = source_.get();
        conv.source.lineNumber = 1;
    }
    // The next token the dispatcher would read, or "<end>".
    std::string NextToken() {
        char token[kTokenSize];
        return GetSFToken(conv.source, token) == 0 ? std::string(token) : std::string("<end>");
    }
    std::string Message() const { return conv.source.messages.text; }
    // The code written so far (the stream is closed by this).
    std::string Code() {
        code_->close();
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The conversion the handler runs in (one thread).
    Conversion conv{1};

private:
    static inline int serial_ = 0;
    std::filesystem::path path_;
    OutputFile* code_ = nullptr;
    std::unique_ptr<InputSource> source_;
};
