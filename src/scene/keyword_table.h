// The one table of node keywords and their handlers, in match order.
#pragma once

#include <string_view>

struct Conversion;

// A node handler: reads the rest of its node from the conversion's source.
using NodeHandler = int (*)(Conversion& conv);

// Handler for `keyword` under the current settings, or nullptr when the
// keyword is in no row.
NodeHandler FindNodeHandler(Conversion& conv, std::string_view keyword);

// True when `keyword` is in a row of the table, whatever the settings.
bool IsNodeKeyword(Conversion& conv, std::string_view keyword);

// The node keyword at the input read in place, its row found as it is read:
// where the window holds it whole as a plain token ("}", or a keyword that a
// blank or line feed ends), it is consumed as ReadToken consumes it, its text
// (null-terminated) put in `keyword` and its handler returned as
// FindNodeHandler gives it. nullptr with nothing consumed otherwise.
NodeHandler ReadWindowKeyword(Conversion& conv, const char*& keyword);
