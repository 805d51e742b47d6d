// A reader test reads from a string source of its own, line 1, with
// warnings captured in a scratch file; long lists are parsed on the
// machine's threads.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/thread_pool.h"
#include "reader/input_source.h"
#include "reader/messages.h"
#include "reader/source_reader.h"

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        warnings_ = std::tmpfile();
        source.messages.warnings = warnings_;
        source.pool = &pool_;
    }
    void TearDown() override {
        source.messages.warnings = nullptr;
        if (warnings_) std::fclose(warnings_);
    }
    // Makes `text` the input, from line 1.
    void Feed(const std::string& text) {
        source.owned = InputSource::FromString(text);
        source.input = source.owned.get();
        source.lineNumber = 1;
    }
    // What the readers left unread (not counted as lines).
    std::string Rest() {
        std::string rest;
        for (int c = source.input->get(); c != InputSource::kEnd; c = source.input->get()) rest += static_cast<char>(c);
        return rest;
    }
    std::string Message() const { return source.messages.text; }
    // The warnings written since the last call, the pending message shown first.
    std::string Warnings() {
        FlushPendingWarning(source);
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
    ThreadPool pool_;

protected:
    // The reader under test.
    SourceReader source;

private:
    std::FILE* warnings_ = nullptr;
    long shown_ = 0;
};
