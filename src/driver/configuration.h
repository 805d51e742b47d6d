// The configuration file (KESTREL.Cfg in the output directory unless the
// caller names another), read before anything else.
#pragma once

struct Conversion;

// Reads conv.configPath (empty: KESTREL.Cfg in the process's working
// directory) into conv.settings. Always returns 0: a key the file does not
// set, or every key when the file is missing or cannot be read, takes its
// default (with a warning when only a kestrel.cfg or KESTREL.cfg is there);
// an unknown key is skipped with a warning.
int ReadConfiguration(Conversion& conv);

// The name of the configuration file in a conversion's directory.
inline constexpr const char* kConfigurationFileName = "KESTREL.Cfg";
