/*
 * Turns the recorder's text report into a DrawingReport, back into text, and into a list of
 * differences from an expected one. Parsing reads line by line and hands "box" lines to ParseBox,
 * while other keys go into the counts map. BoxText renders the box for both FormatDrawingReport
 * and the mismatch messages, so they show coordinates alike. No state is kept between calls.
 */
#include "gl_recorder/drawing_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {
bool ParseBox(std::istringstream& line, DrawingReport& report) {
    std::string first;
    if (!(line >> first)) return false;
    report.hasBox = true;
    if (first == "empty") {
        report.boxEmpty = true;
        return true;
    }
    // The first word was already taken from the line to test for "empty", so it is parsed through
    // its own stream; the other five numbers still come from the line.
    std::istringstream rest(first);
    if (!(rest >> report.box[0])) return false;
    for (int i = 1; i < 6; ++i)
        if (!(line >> report.box[static_cast<std::size_t>(i)])) return false;
    return true;
}

std::string BoxText(const DrawingReport& report) {
    if (report.boxEmpty) return "empty";
    std::string text;
    char number[32];
    for (double value : report.box) {
        std::snprintf(number, sizeof number, "%s%.9g", text.empty() ? "" : " ", value);
        text += number;
    }
    return text;
}
}  // namespace

std::optional<DrawingReport> ParseDrawingReport(const std::string& text, std::string* error) {
    DrawingReport report;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        bool ok = true;
        if (key == "box") {
            ok = ParseBox(fields, report);
        } else {
            long value = 0;
            ok = static_cast<bool>(fields >> value);
            // A key given twice keeps its last value. A failed read also stores here, but the
            // report is then dropped.
            report.counts[key] = value;
        }
        std::string extra;
        // Leftover words make a line malformed too: "points 3 4" is rejected.
        if (!ok || (fields >> extra)) {
            if (error) *error = "malformed report line: " + line;
            return std::nullopt;
        }
    }
    return report;
}

std::string FormatDrawingReport(const DrawingReport& report) {
    std::string text;
    for (const auto& [key, value] : report.counts) text += key + " " + std::to_string(value) + "\n";
    if (report.hasBox) text += "box " + BoxText(report) + "\n";
    return text;
}

double BoxTolerance(const DrawingReport& expected) {
    double largest = 1.0;
    // For the box -4 0 -4 4 4.8 4 the largest is 4.8, giving a tolerance of 9.6e-5.
    for (double value : expected.box) largest = std::max(largest, std::fabs(value));
    return 2e-5 * largest;
}

std::string CompareDrawing(const DrawingReport& expected, const DrawingReport& actual) {
    std::string mismatches;
    // Keys found only in `actual` are ignored.
    for (const auto& [key, value] : expected.counts) {
        auto it = actual.counts.find(key);
        if (it == actual.counts.end())
            mismatches += key + ": expected " + std::to_string(value) + ", not reported\n";
        else if (it->second != value)
            mismatches += key + ": expected " + std::to_string(value) + ", drew " + std::to_string(it->second) + "\n";
    }
    if (!expected.hasBox) return mismatches;
    bool same = actual.hasBox && expected.boxEmpty == actual.boxEmpty;
    const double tolerance = BoxTolerance(expected);
    for (std::size_t i = 0; same && !expected.boxEmpty && i < 6; ++i)
        same = std::fabs(expected.box[i] - actual.box[i]) <= tolerance;
    if (!same)
        mismatches += "box: expected " + BoxText(expected) + ", drew " +
                      (actual.hasBox ? BoxText(actual) : std::string("none")) + "\n";
    return mismatches;
}
