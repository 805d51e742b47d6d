// A reader test reads from a string source installed as the conversion's
// input, line 1, with warnings captured in a scratch file.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "driver/conversion_state.h"
#include "reader/input_source.h"
#include "reader/messages.h"

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearConversionState();
        warnings_ = std::tmpfile();
        conv.consoleOut = nullptr;
        conv.warningOut = warnings_;
    }
    void TearDown() override {
        conv.inputStream = nullptr;
        conv.warningOut = nullptr;
        ClearConversionState();
        if (warnings_) std::fclose(warnings_);
    }
    // Makes `text` the input, from line 1.
    void Feed(const std::string& text) {
        source_ = InputSource::FromString(text);
        conv.inputStream = source_.get();
        conv.lineNumber = 1;
    }
    // What the readers left unread (not counted as lines).
    std::string Rest() {
        std::string rest;
        for (int c = source_->get(); c != InputSource::kEnd; c = source_->get()) rest += static_cast<char>(c);
        return rest;
    }
    std::string Message() const { return conv.messageBuffer; }
    // The warnings written since the last call, the pending message shown first.
    std::string Warnings() {
        FlushPendingWarning();
        std::string text;
        std::fseek(warnings_, shown_, SEEK_SET);
        char buffer[512];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, warnings_)) > 0) text.append(buffer, n);
        shown_ = std::ftell(warnings_);
        std::fseek(warnings_, 0, SEEK_END);  // writing may follow reading
        return text;
    }

private:
    std::unique_ptr<InputSource> source_;
    std::FILE* warnings_ = nullptr;
    long shown_ = 0;
};
