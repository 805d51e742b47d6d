// The recorder's report as data, and its comparison with an expected one.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

struct DrawingReport {
    std::map<std::string, long> counts;  // every "key number" line
    bool hasBox = false;                 // a "box" line was given
    bool boxEmpty = false;               // "box empty"
    std::array<double, 6> box{};         // min x y z, max x y z
};

// Parses "key value" lines; nullopt (with `error` set) on a malformed line.
std::optional<DrawingReport> ParseDrawingReport(const std::string& text, std::string* error);

// The report text for `report` (keys in name order, the box last).
std::string FormatDrawingReport(const DrawingReport& report);

// How far a box coordinate may stray from the expected one: a small part of
// the largest expected coordinate (at least of 1).
double BoxTolerance(const DrawingReport& expected);

// Empty when `actual` matches every key that `expected` names (counts
// exactly, the box within BoxTolerance); otherwise each mismatch, one a line.
std::string CompareDrawing(const DrawingReport& expected, const DrawingReport& actual);
