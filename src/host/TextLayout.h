#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/Control.h"
#include "host/HitTest.h"

namespace omok {

// A font as a host sets it: the family standing in for the design's, in whole pixels.
struct PixelFont {
  std::string family;
  int pixels = 12;
  bool bold = false;
  friend bool operator==(const PixelFont&, const PixelFont&) = default;
};
PixelFont pixelFont(const Font& design);

// What only the platform knows of its fonts.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  struct Metrics {
    double ascent = 0, lineHeight = 0;
  };
  virtual double width(const PixelFont& font, std::string_view text) = 0;
  virtual Metrics metrics(const PixelFont& font) = 0;
};

// The game's text for display: CR, LF and CR LF each break the line.
std::string displayText(std::string_view text);

// The lines of `text` within `width` (negative: no wrapping), broken after spaces, and inside a
// word only when the word alone is too wide.
std::vector<std::string> wrappedLines(std::string_view text, double width, const PixelFont& font,
                                      TextMeasure& measure);

// A label as it is drawn: where it lies (an auto-sized one as big as its text) and its lines.
struct LabelLayout {
  HitBox box;
  std::vector<std::string> lines;
  double ascent = 0, lineHeight = 0;
};
LabelLayout labelLayout(const Control& label, TextMeasure& measure);

// Where a control takes clicks: its own box, an auto-sized label's as big as its text.
HitBox measuredBox(const Control& c, TextMeasure& measure);

// A caption kept to one line (a button's, a text box's) is set smaller rather than run out of
// its room: first condensed down to `narrowest` percent of its width, then a pixel smaller at a
// time, down to 8 pixels.
struct FittedText {
  PixelFont font;
  int stretch = 100;  // percent of the width the font sets it in
};
FittedText fittedText(std::string_view text, double room, const Font& design, int narrowest,
                      TextMeasure& measure);

}  // namespace omok
