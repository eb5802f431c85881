#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Image.h"

namespace omok::art {

// The one palette of the picture set: a printable character per colour.
class Palette {
 public:
  // Lines "S R G B [A] name": symbol S, channels 0..255, alpha 255 unless given.
  static Palette parse(std::string_view text, const std::string& fileName);

  const Rgba* find(char symbol) const;

 private:
  std::map<char, Rgba> colours_;
};

}  // namespace omok::art
