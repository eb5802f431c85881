/*
 * Joins lines with a separator only between them, so no lines give an empty string and a single
 * line comes back unchanged.
 */
#include "host/Text.h"

namespace omok {

std::string joinWithCr(std::span<const std::string_view> lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\r';
    text += lines[i];
  }
  return text;
}

std::string joinWithCr(std::initializer_list<std::string_view> lines) {
  return joinWithCr(std::span<const std::string_view>(lines.begin(), lines.size()));
}

}  // namespace omok
