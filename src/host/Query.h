#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/Types.h"

namespace omok {

// Printed forms of values, as the scenario runner shows them.
std::string formatNumber(double value);         // whole, or rounded to two decimals
std::string formatText(std::string_view text);  // quoted, with \r \n \t \" \\ escapes
std::string formatFlag(bool value);
std::string formatColor(Color c);
std::string formatPicture(std::string_view file);  // quoted, lower case

// Parses a quoted text with escapes, or returns the raw word when unquoted.
std::optional<std::string> parseText(std::string_view word);
std::optional<double> parseNumber(std::string_view word);

std::string toLowerAscii(std::string_view s);

}  // namespace omok
