/*
 * Reads the palette into a map from symbol to colour, which the drawing and pixel parsers then
 * query through find().
 */
#include "Palette.h"

#include <charconv>

#include "Lines.h"

namespace omok::art {

namespace {

// Leaves `out` untouched on failure, which parse() relies on to keep alpha at 255.
bool parseChannel(const std::string& word, std::uint8_t& out) {
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < 0 || value > 255) return false;
  out = static_cast<std::uint8_t>(value);
  return true;
}

}  // namespace

Palette Palette::parse(std::string_view text, const std::string& fileName) {
  Palette palette;
  for (const SourceLine& line : splitLines(text)) {
    std::vector<std::string> w = words(line.text);
    if (w.empty()) continue;
    auto fail = [&](const std::string& message) { throw SourceError(fileName, line.number, message); };
    if (w[0].size() != 1 || w[0][0] == '#') fail("a palette symbol is one character other than '#'");
    if (w.size() < 4) fail("expected: symbol R G B [A] name");
    Rgba colour{0, 0, 0, 255};
    if (!parseChannel(w[1], colour.r) || !parseChannel(w[2], colour.g) || !parseChannel(w[3], colour.b))
      fail("colour channels are whole numbers 0 to 255");
    // The fifth word may be alpha or the name. "red" fails to parse but has no leading digit, so
    // it counts as a name, while "300" is an error.
    if (w.size() > 4 && !parseChannel(w[4], colour.a) && w[4].find_first_of("0123456789") == 0)
      fail("alpha is a whole number 0 to 255");
    if (!palette.colours_.emplace(w[0][0], colour).second) fail("symbol '" + w[0] + "' defined twice");
  }
  if (palette.colours_.empty()) throw SourceError(fileName, 1, "the palette is empty");
  return palette;
}

// The pointer leads into the map, so it is valid only while the palette lives; an unknown symbol
// gives null.
const Rgba* Palette::find(char symbol) const {
  auto it = colours_.find(symbol);
  return it == colours_.end() ? nullptr : &it->second;
}

}  // namespace omok::art
