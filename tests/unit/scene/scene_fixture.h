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

#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "reader/input_source.h"
#include "reader/token_reader.h"
#include "support/conversion_run.h"
#include "support/handler_fixture.h"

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

// A handler run on its own (tests/support/handler_fixture.h).
class SceneHandlerTest : public HandlerTest {};
