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
