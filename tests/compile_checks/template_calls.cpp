// Calls of the checked templates, one chosen by TEMPLATE_CASE: case 0 is
// right and must compile; every other case must not.
#include <cstdint>
#include <string>

#include "emit/write_format.h"

void Calls(std::string& text) {
    const float x = 1.5f;
    const int n = 2;
#if TEMPLATE_CASE == 0
    AppendFormat(text, 4, "%.*f, %.*f, %.*f", x, x, x);
    AppendFormat(text, 4, "case %d: %s %x%%", n, "name", 255u);
    AppendFormat(text, 4, "plain");
#elif TEMPLATE_CASE == 1
    AppendFormat(text, 4, "%.*f, %.*f, %.*f", x, n, x);  // an int for a float
#elif TEMPLATE_CASE == 2
    AppendFormat(text, 4, "%.*f, %.*f, %.*f", x, x);  // one missing
#elif TEMPLATE_CASE == 3
    AppendFormat(text, 4, "%d", n, n);  // one too many
#elif TEMPLATE_CASE == 4
    AppendFormat(text, 4, "%.*f", 1.5);  // a double
#elif TEMPLATE_CASE == 5
    AppendFormat(text, 4, "%d", "text");  // a text for an integer
#elif TEMPLATE_CASE == 6
    AppendFormat(text, 4, "%s", x);  // a float for a text
#endif
}
