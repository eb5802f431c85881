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
  // The font a design font is set in: by default the first choice of its family, as the page
  // ships it; a host with installed fonts takes the one it has.
  virtual PixelFont font(const Font& design) { return pixelFont(design); }
};

// The game's text for display: CR, LF and CR LF each break the line.
std::string displayText(std::string_view text);

// The lines of `text` within `width` (negative: no wrapping), broken after spaces, and inside a
// word only when the word alone is too wide. A tab is set as a space; spaces that end a line
// take no room and are left out.
std::vector<std::string> wrappedLines(std::string_view text, double width, const PixelFont& font,
                                      TextMeasure& measure);

// A label as it is drawn: where it lies (an auto-sized one as big as its text), its font and
// its lines, the first baseline `ascent` below the top and each line `lineHeight` below the one
// before: the font's line height rounded up, so that every line lies on whole pixels.
struct LabelLayout {
  HitBox box;
  PixelFont font;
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

// What a caption loses to its control's edges, across: a button's raised ring, a text box's
// sunken ring and margin.
constexpr double kButtonInset = 4, kTextBoxInset = 6;

// A button's caption or a text box's text as it is set: fitted to the room inside the edges,
// its lines as a label's, and the height they take (the last line as tall as the font's).
struct CaptionLayout {
  FittedText fit;
  std::vector<std::string> lines;
  double ascent = 0, lineHeight = 0, height = 0;
};
// A one-line caption too wide is set smaller; a caption of lines wraps within the room.
CaptionLayout buttonCaption(const Control& button, TextMeasure& measure);
// A text box keeps its text on one line (line breaks set as spaces), condensed, then smaller.
CaptionLayout textBoxCaption(const Control& box, TextMeasure& measure);

}  // namespace omok
