#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace omok {

// The design's Korean font families and the Nanum families that carry their character, best
// first: the desktop takes the first one installed, the page ships the first of each.
struct FontChoice {
  std::string design;
  std::vector<std::string> candidates;
};
const std::vector<FontChoice>& fontChoices();

// The family standing in for a design family when every candidate is at hand; an unknown
// design family is set in the one standing in for "굴림".
const std::string& bestFamily(std::string_view design);

// Points at 96 dpi in whole pixels, at least one.
int fontPixels(double points);

}  // namespace omok
