// A small node's whole body, "{ name values ... }", read in place from the
// input's window in one pass: the common bodies of the transform, shape and
// light nodes cost no call, copy or string compare per token. Only bodies
// that the token and value readers would read to the same values, with no
// message, are taken; any other body is left whole to them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

struct SourceReader;

// One field a body may hold and how its value is read.
struct WindowField {
    std::string_view name;
    // Numbers it takes (1 to 4), each as GetSFFloatValue and GetSFVec3f read
    // a number; 0: one integer, read from the value's text by ParseIntText.
    std::uint8_t count;
    // The value of a list field written without brackets: only numbers that
    // are short decimals whole are taken (any other token, a '[' first of
    // all, leaves the body to the list readers, which read such a value as
    // its text).
    bool listValue = false;
};

constexpr std::size_t kMostWindowFields = 8;

// The bytes of the window a body is read from: its first 256 at most, and
// only whole 16-byte chunks of it where it holds fewer (a body that ends in
// the last bytes of the input is left to the readers).
constexpr std::size_t kMostWindowBodyBytes = 256;
constexpr std::size_t kWindowBodyGrain = 16;

// The last value each field was given in a body, and which were given (the
// values of a field not given are left unset: the walk costs no clearing).
struct WindowValues {
    std::array<std::array<float, 4>, kMostWindowFields> numbers;
    std::array<std::int32_t, kMostWindowFields> integers;
    std::uint32_t given = 0;  // bit i: field i was given
    bool has(std::size_t field) const { return (given >> field) & 1u; }
};

// Reads the body at the input: '{', then field names of `fields` (at most
// kMostWindowFields) each with its values, then '}'. True with the body
// consumed (and its lines counted) when it lies whole in the bytes above and
// each value is a plain token that no brace touches; false with nothing
// consumed otherwise (`values` then means nothing).
bool ReadWindowBody(SourceReader& source, std::span<const WindowField> fields, WindowValues& values);

// Reads a node's opening "{ field" at the input, as two token reads read it
// (the blank or line feed after the field name consumed too). True with it
// consumed (and its lines counted) when both lie whole in the window as
// plain tokens; false with nothing consumed otherwise.
bool ReadWindowOpening(SourceReader& source, std::string_view field);
