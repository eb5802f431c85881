#include "host/Bevel.h"

#include <gtest/gtest.h>

#include <vector>

namespace omok {
namespace {

constexpr Color kLight{255, 255, 255}, kMid{192, 192, 192}, kShade{128, 128, 128}, kDark{0, 0, 0};

// The colour each pixel of a 6 × 5 box gets, a later edge drawn over an earlier one.
std::vector<std::vector<Color>> painted(bool raised) {
  std::vector<std::vector<Color>> px(5, std::vector<Color>(6, Color{1, 1, 1}));
  for (const BevelEdge& e : bevelEdges({10, 20, 6, 5}, raised))
    for (int y = e.rect.top; y < e.rect.bottom(); ++y)
      for (int x = e.rect.left; x < e.rect.right(); ++x) px.at(y - 20).at(x - 10) = e.color;
  return px;
}

TEST(Bevel, ARaisedBoxIsLitFromTheTopLeftAndASunkenOneFromTheBottomRight) {
  const auto up = painted(true);
  EXPECT_EQ(up[0][0], kLight);
  EXPECT_EQ(up[0][5], kDark);  // the top edge stops short of the right one
  EXPECT_EQ(up[4][0], kDark);  // the left edge stops short of the bottom one
  EXPECT_EQ(up[4][5], kDark);
  EXPECT_EQ(up[1][1], kMid);
  EXPECT_EQ(up[3][4], kShade);
  EXPECT_EQ(up[2][2], (Color{1, 1, 1}));  // inside both rings: untouched
  const auto down = painted(false);
  EXPECT_EQ(down[0][0], kShade);
  EXPECT_EQ(down[4][5], kLight);
  EXPECT_EQ(down[1][1], kDark);
  EXPECT_EQ(down[3][4], kMid);
}

TEST(Bevel, AControlsBoxIsTakenInWholePixels) {
  const Control c{.left = 10.4, .top = 19.6, .width = 30.5, .height = 20};
  EXPECT_EQ(wholePixels(c), (PixelRect{10, 20, 31, 20}));
}

}  // namespace
}  // namespace omok
