// The one table of node keywords and their handlers, in match order.
#pragma once

#include <string_view>

using NodeHandler = int (*)();

// Handler for `keyword` under the current settings, or nullptr when the
// keyword is in no row.
NodeHandler FindNodeHandler(std::string_view keyword);

// True when `keyword` is in a row of the table, whatever the settings.
bool IsNodeKeyword(std::string_view keyword);
