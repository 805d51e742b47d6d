// Names of textures and the bitmap path text their functions pass on.
#pragma once

#include <string>
#include <string_view>

#include "base/list_vector.h"

struct Conversion;

// The file name token without its '"' characters.
std::string DropQuotes(std::string_view fileName);

// The texture name of a file name text (quotes already dropped): the last
// path component (after the last '/' or '\') up to its first '.', made an
// identifier (first letter upper case, other characters '_'). Held in full.
std::string TextureNameOf(std::string_view path);

// The body of the C string literal that passes `path` (quotes dropped) to
// LoadBitmapFile: each '\' doubled, other text as it stands, except what
// would break the literal: control characters and bytes above 126 become
// three-digit octal escapes, and a '?' after a '?' is escaped (no trigraph).
std::string BitmapPathLiteral(std::string_view path);

// The file a texture of `name` is written to: tmap<name>.c.
std::string TextureFileName(const std::string& name);

// The name a texture of `name` whose file would be made from `key` takes in
// this conversion: `name` itself, else the first of name_A, name_B, ...,
// name_Z, name_AA, ... that no earlier texture took with another key and
// whose file no other file of the run would be, whatever the letter case.
// The choice is remembered in conv.texturesWritten.
std::string ChooseTextureName(Conversion& conv, const std::string& name, ListText key);
