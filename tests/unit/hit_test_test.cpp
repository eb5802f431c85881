/*
 * Checks which control of a screen a click lands on, and where a hit box ends. Each table row
 * gives a screen, a point and a control name; the test shows that screen through a ScreenFlow over
 * a fake host, then asks controlAt for the hit. A box holds its left and top edges but not its
 * right and bottom ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/ScreenFlow.h"
#include "host/HitTest.h"
#include "support/FakeHost.h"

namespace omok {
namespace {

using testing::FakeHost;

struct HitCase {
  const char* what;
  FormId form;
  double x, y;
  const char* control;  // "" for none
};

class HitTestTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestTest, AClickLandsOnTheControlWhoseRectangleHoldsIt) {
  const HitCase& c = GetParam();
  FakeHost host;
  ScreenFlow flow{host};
  flow.show(c.form);
  const Screen* screen = flow.screen(c.form);
  ASSERT_NE(screen, nullptr);
  const Control* hit = controlAt(*screen, c.x, c.y);
  // A miss turns into an empty string, so rows that expect no control go through the same
  // comparison as rows that name one.
  EXPECT_EQ(hit != nullptr ? hit->name : "", c.control) << c.what;
}

// The title's start area is 145 by 37 from (522, 120): pixels 522 to 666 across, 120 to 156 down.
// A board cell is 33 pixels square on a pitch of 32, so each cell lies one pixel under the next.
const HitCase kHitCases[] = {
    {"start: top left corner", FormId::Title, 522, 120, "start"},
    {"start: last pixel across and down", FormId::Title, 666, 156, "start"},
    {"start: just inside the right edge", FormId::Title, 666.9, 130, "start"},
    {"start: the right edge is out", FormId::Title, 667, 130, ""},
    {"start: the bottom edge is out", FormId::Title, 600, 157, ""},
    {"start: left of it", FormId::Title, 521.9, 130, ""},
    {"start: above it", FormId::Title, 600, 119.9, ""},
    {"the icon takes no clicks", FormId::Title, 380, 50, ""},
    {"board: first cell's corner", FormId::Game, 112, 8, "a(0)"},
    {"board: the shared column goes to the cell on top", FormId::Game, 144, 20, "a(1)"},
    {"board: just before it, the first cell", FormId::Game, 143.9, 20, "a(0)"},
    {"board: last pixel of the last cell", FormId::Game, 528, 424, "m(12)"},
    {"board: right of the last column", FormId::Game, 529, 20, ""},
    {"board: below the last row", FormId::Game, 200, 425, ""},
};

INSTANTIATE_TEST_SUITE_P(Edges, HitTestTest, ::testing::ValuesIn(kHitCases));

TEST(HitBox, EdgesOfAFractionalBox) {
  // The far edges are 10.5 + 3.25 = 13.75 and 20 + 0.5 = 20.5, which doubles hold exactly, so
  // points on them are not blurred by rounding.
  const HitBox box{10.5, 20, 3.25, 0.5};
  EXPECT_TRUE(box.contains(10.5, 20));
  EXPECT_TRUE(box.contains(13.74, 20.49));
  EXPECT_FALSE(box.contains(13.75, 20));
  EXPECT_FALSE(box.contains(10.5, 20.5));
  EXPECT_FALSE(box.contains(10.49, 20.2));
  // A width of zero holds no point, not even one on the left edge.
  EXPECT_FALSE((HitBox{5, 5, 0, 10}.contains(5, 6)));
}

}  // namespace
}  // namespace omok
