// KESTREL.Cfg, read from the working directory before anything else.
#pragma once

// Reads the configuration file into conv.settings. Always returns 0: a
// missing file leaves every setting 0 (with a warning when only a
// kestrel.cfg or KESTREL.cfg is there), an unknown key is skipped with one.
int ReadConfiguration();

// The name of the configuration file, looked up in the working directory.
inline constexpr const char* kConfigurationFileName = "KESTREL.Cfg";
