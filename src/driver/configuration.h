// KESTREL.Cfg, read from the working directory before anything else.
#pragma once

// Reads the configuration file into conv.settings. Always returns 0: a key
// the file does not set, or every key when the file is missing or cannot be
// read, takes its default (with a warning when only a kestrel.cfg or
// KESTREL.cfg is there); an unknown key is skipped with a warning.
int ReadConfiguration();

// The name of the configuration file, looked up in the working directory.
inline constexpr const char* kConfigurationFileName = "KESTREL.Cfg";
