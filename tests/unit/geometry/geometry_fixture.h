// Helpers of the geometry tests: whole conversions of small scenes, and
// single handlers run over a string source with their code captured.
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
inline std::string GeometryScene(const std::string& nodes) { return "#VRML V1.0 ascii\n" + nodes + "\n"; }

// The drawing body of `nodes` converted with an empty configuration file
// (PRECISION 4, every material switch on).
inline std::string GeometryBody(const std::string& nodes, const char* config = "") {
    return DrawingBody(RunConversion(GeometryScene(nodes), config));
}

// Number of times `part` occurs in `text`.
inline int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// `body` shortened to one entry per line, " | " between them, for
// comparing sequences of calls: tabs dropped, "glBegin( GL_TRIANGLES );"
// becomes "TRIANGLES", "glEnd();" "end", "glNormal3f( 0, 0, 1 );" "n 0 0 1",
// glVertex3f "v ...", glTexCoord2f "t ...", the __m line "m r g b a" and its
// material call the parameter's name ("DIFFUSE"), glPolygonMode "mode LINE",
// glColor4f "c r g b a", glDisable and glEnable "off LIGHTING", "on BLEND".
inline std::string Outline(const std::string& body) {
    static const char* const kShorter[][2] = {
        {"glBegin( GL_", ""},   {"glEnd();", "end"},       {"glNormal3f( ", "n "},
        {"glColor4f( ", "c "},  {"glDisable( GL_", "off "}, {"glEnable( GL_", "on "},
        {"glVertex3f( ", "v "}, {"glTexCoord2f( ", "t "},  {"glMaterialfv( GL_FRONT_AND_BACK, GL_", ""},
        {"glPolygonMode( GL_FRONT_AND_BACK, GL_", "mode "},
        {", __m );", ""},       {"__m[0] = ", "m "},       {";\t__m[1] = ", " "},
        {";\t__m[2] = ", " "},  {";\t__m[3] = ", " "},    {" );", ""},
        {";", ""},              {", ", " "},
    };
    std::string outline;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        std::string line = body.substr(start, end - start);
        start = end + 1;
        line.erase(0, line.find_first_not_of('\t'));
        if (line.empty()) line = "(empty)";
        for (const auto& pair : kShorter) {
            for (std::size_t at = line.find(pair[0]); at != std::string::npos; at = line.find(pair[0], at)) {
                line.replace(at, std::string(pair[0]).size(), pair[1]);
                at += std::string(pair[1]).size();
            }
        }
        if (!outline.empty()) outline += " | ";
        outline += line;
    }
    return outline;
}

// A handler run on its own (tests/support/handler_fixture.h).
class GeometryHandlerTest : public HandlerTest {};
