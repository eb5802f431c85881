#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/FontTable.h"
#include "host/TextLayout.h"

namespace omok {
namespace {

// Every character as wide as half the font's pixels; an ascent of 0.8 and a line of 1.25 of them.
class HalfWidths final : public TextMeasure {
 public:
  double width(const PixelFont& font, std::string_view text) override {
    double n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;  // one a character
    return n * font.pixels / 2.0;
  }
  Metrics metrics(const PixelFont& font) override { return {font.pixels * 0.8, font.pixels * 1.25}; }
};

struct WrapCase {
  const char* what;
  const char* text;
  double width;
  std::vector<std::string> lines;
};

// At 12 pixels (9 points) a character is 6 wide.
const WrapCase kWraps[] = {
    {"no wrapping keeps each paragraph whole", "aaa bbb\r\nccc", -1, {"aaa bbb", "ccc"}},
    {"CR, LF and CR LF each break the line", "a\rb\nc\r\nd", -1, {"a", "b", "c", "d"}},
    {"a line breaks after a space", "aaa bbb ccc", 36, {"aaa", "bbb", "ccc"}},
    {"a line may be exactly as wide as the room", "aa bb cc", 30, {"aa bb", "cc"}},
    {"a word too wide alone breaks inside", "abcdefgh", 30, {"abcde", "fgh"}},
    {"Korean breaks between whole characters", "가나다라마바", 18, {"가나다", "라마바"}},
    {"an empty text is one empty line", "", 30, {""}},
    {"a tab is set as a space", "a\tb", -1, {"a b"}},
    {"a line breaks after a tab as after a space", "aaa\tbbb", 36, {"aaa", "bbb"}},
    {"spaces ending a line take no room", "aaa   bbb", 36, {"aaa", "bbb"}},
    {"spaces ending a paragraph are left out, wrapped or not", "ab  \ncd ", -1, {"ab", "cd"}},
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, LinesBreakAtSpacesAndInsideAWordOnlyWhenItIsTooWide) {
  const WrapCase& c = GetParam();
  HalfWidths measure;
  EXPECT_EQ(wrappedLines(c.text, c.width, pixelFont({}), measure), c.lines) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Texts, WrapTest, ::testing::ValuesIn(kWraps));

Control label(const char* text, bool autoSize, bool wordWrap) {
  return {.name = "l",
          .kind = ControlKind::Label,
          .left = 10,
          .top = 20,
          .width = 40,
          .height = 30,
          .text = text,
          .autoSize = autoSize,
          .wordWrap = wordWrap};
}

TEST(LabelLayout, AnAutoSizedLabelIsAsBigAsItsText) {
  HalfWidths m;
  const LabelLayout one = labelLayout(label("abc\nabcdefg", true, false), m);
  EXPECT_EQ(one.box.width, 42);   // its widest line
  EXPECT_EQ(one.box.height, 30);  // two lines of 15
  const LabelLayout wrapped = labelLayout(label("aaa bbb ccc", true, true), m);
  EXPECT_EQ(wrapped.box.width, 40);  // its own width: it wraps there
  EXPECT_EQ(wrapped.lines.size(), 3u);
  EXPECT_EQ(wrapped.box.height, 45);
  const LabelLayout empty = labelLayout(label("", true, false), m);
  EXPECT_EQ(empty.box.width, 0);
  EXPECT_EQ(empty.box.height, 15);  // one line of nothing
  const LabelLayout fixed = labelLayout(label("abcdefghijkl", false, false), m);
  EXPECT_EQ(fixed.box.width, 40);
  EXPECT_EQ(fixed.box.height, 30);
  EXPECT_EQ(measuredBox(label("abc\nabcdefg", true, false), m).width, 42);
}

// A line height of a fraction of a pixel: 14 pixels (10.5 points) make lines of 17.5.
TEST(LabelLayout, LinesLieOnWholePixels) {
  HalfWidths m;
  Control two = label("abc\nabc", true, false);
  two.font.pointSize = 10.5;
  const LabelLayout l = labelLayout(two, m);
  EXPECT_EQ(l.ascent, 14 * 0.8);
  EXPECT_EQ(l.lineHeight, 18);
  EXPECT_EQ(l.box.height, 36);
  two.text.clear();
  EXPECT_EQ(labelLayout(two, m).box.height, 18);  // an empty one is a line high too
  Control spaced = label("abc   ", true, false);
  EXPECT_EQ(labelLayout(spaced, m).box.width, 18);  // its trailing spaces take no room
}

// A host that has other fonts than the page's sets every text in its own.
class OwnFonts final : public TextMeasure {
 public:
  double width(const PixelFont& font, std::string_view text) override { return halves.width(font, text); }
  Metrics metrics(const PixelFont& font) override { return halves.metrics(font); }
  PixelFont font(const Font& design) override { return {"Own " + design.family, 10, design.bold}; }
  HalfWidths halves;
};

TEST(LabelLayout, TextsAreSetInTheFontTheMeasureGives) {
  OwnFonts m;
  const LabelLayout l = labelLayout(label("abcdefg", true, false), m);
  EXPECT_EQ(l.font, (PixelFont{"Own 굴림", 10, false}));
  EXPECT_EQ(l.box.width, 35);  // seven of 5
  EXPECT_EQ(fittedText("abcd", 24, Font{}, 70, m).font.family, "Own 굴림");
}

TEST(FittedText, ACaptionTooWideIsCondensedThenSetSmaller) {
  HalfWidths m;
  const Font nine{};  // 12 pixels: six a character
  EXPECT_EQ(fittedText("abcd", 24, nine, 70, m).stretch, 100);
  const FittedText condensed = fittedText("abcde", 24, nine, 70, m);  // 30 wide: 80 % fits
  EXPECT_EQ(condensed.stretch, 80);
  EXPECT_EQ(condensed.font.pixels, 12);
  const FittedText smaller = fittedText("abcdefgh", 24, nine, 70, m);  // 48 wide: 70 % is 33.6
  EXPECT_EQ(smaller.stretch, 70);
  EXPECT_EQ(smaller.font.pixels, 8);                                  // no smaller than 8
  EXPECT_EQ(fittedText("abcde", 24, nine, 100, m).font.pixels, 9);    // never condensed: 9 pixels fit
  EXPECT_EQ(fittedText("ab\ncdefgh", 10, nine, 70, m).stretch, 100);  // a caption of lines is wrapped instead
}

Control captioned(ControlKind kind, const char* text, double width) {
  return {.name = "b", .kind = kind, .left = 0, .top = 0, .width = width, .height = 20, .text = text};
}

TEST(Captions, AButtonShrinksOneLineAndWrapsMany) {
  HalfWidths m;
  // Four pixels go to the raised ring: 24 of room, four characters at 12 pixels.
  const CaptionLayout fits = buttonCaption(captioned(ControlKind::Button, "abcd", 28), m);
  EXPECT_EQ(fits.fit.font.pixels, 12);
  EXPECT_EQ(fits.lines, std::vector<std::string>{"abcd"});
  const CaptionLayout shrunk = buttonCaption(captioned(ControlKind::Button, "abcde", 28), m);
  EXPECT_EQ(shrunk.fit.font.pixels, 9);  // never condensed
  EXPECT_EQ(shrunk.fit.stretch, 100);
  EXPECT_EQ(shrunk.lines, std::vector<std::string>{"abcde"});
  Control lines = captioned(ControlKind::Button, "ab\ncd", 28);
  lines.font.pointSize = 10.5;  // lines of 17.5: the second lies 18 below the first
  const CaptionLayout two = buttonCaption(lines, m);
  EXPECT_EQ(two.lines, (std::vector<std::string>{"ab", "cd"}));
  EXPECT_EQ(two.lineHeight, 18);
  EXPECT_EQ(two.height, 35.5);  // the last line as tall as the font's
  const CaptionLayout none = buttonCaption(captioned(ControlKind::Button, "", 28), m);
  EXPECT_TRUE(none.lines.empty());
  EXPECT_EQ(none.height, 0);
}

TEST(Captions, ATextBoxKeepsOneLineCondensedThenSmaller) {
  HalfWidths m;
  // Six pixels go to the sunken ring and the margin: 24 of room.
  const CaptionLayout condensed = textBoxCaption(captioned(ControlKind::TextBox, "abcde", 30), m);
  EXPECT_EQ(condensed.fit.stretch, 80);
  EXPECT_EQ(condensed.lines, std::vector<std::string>{"abcde"});
  const CaptionLayout joined = textBoxCaption(captioned(ControlKind::TextBox, "ab\r\ncd\t ", 30), m);
  EXPECT_EQ(joined.lines, std::vector<std::string>{"ab cd"});  // a break and a tab set as spaces
  EXPECT_EQ(joined.fit.stretch, 80);                           // its trailing tab and space take no room
}

TEST(FontTable, DesignFamiliesTakeTheirFirstChoiceAtPointsTimesFourThirds) {
  EXPECT_EQ(bestFamily("궁서"), "NanumMyeongjo");
  EXPECT_EQ(bestFamily("휴먼엽서체"), "Nanum Pen Script");
  EXPECT_EQ(bestFamily("an unknown face"), bestFamily("굴림"));
  EXPECT_EQ(fontPixels(9), 12);
  EXPECT_EQ(fontPixels(10.5), 14);
  EXPECT_EQ(fontPixels(0), 1);
  EXPECT_EQ(pixelFont({.family = "바탕", .pointSize = 12, .bold = true}),
            (PixelFont{"NanumMyeongjo", 16, true}));
}

}  // namespace
}  // namespace omok
