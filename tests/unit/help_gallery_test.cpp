/*
 * Tests the two windows opened from the game screen. For the help screen they cover the drawn
 * background and underlines, the single control that reacts, and closing; for the gallery, the way
 * back to the game. The windows are opened through ScreenFlow::handOver with the game already
 * shown, because the checks also follow what happens to the game's own state. Help leaves the game
 * visible beneath it, while the gallery hides it until it closes.
 */
#include <gtest/gtest.h>

#include "flow/ScreenFlow.h"
#include "gallery/GalleryScreen.h"
#include "help/HelpScreen.h"
#include "support/FakeHost.h"

namespace omok {
namespace {

using testing::FakeHost;

TEST(HelpGradient, BlackToRedOneStepEveryTwentyEightTwips) {
  const std::vector<DrawOp> ops = HelpScreen::gradient(481, 426);
  ASSERT_FALSE(ops.empty());
  double x = 0;
  // Starts at -1 so that the first strip is expected to have red 0.
  int previousRed = -1;
  for (const DrawOp& op : ops) {
    EXPECT_EQ(op.kind, DrawOp::Kind::FillRect);
    EXPECT_NEAR(op.x, x, 1e-9) << "strips follow each other without gaps";
    EXPECT_EQ(op.y, 0);
    EXPECT_EQ(op.height, 426);
    EXPECT_EQ(op.color.g, 0);
    EXPECT_EQ(op.color.b, 0);
    EXPECT_EQ(op.color.r, std::min(previousRed + 1, 255)) << "at x " << op.x;
    previousRed = op.color.r;
    x = op.x + op.width;
  }
  EXPECT_EQ(ops.front().color.r, 0);
  // There are 15 twips to a pixel. The first strip is a single twip wide and those after it 28,
  // about 1.87 pixels.
  EXPECT_NEAR(ops.front().width, 1.0 / 15, 1e-9);
  EXPECT_NEAR(ops[1].width, 28.0 / 15, 1e-9);
  EXPECT_EQ(ops.back().color.r, 255);
  // The last strip may run past the right edge, but must not stop short of it.
  EXPECT_GE(x, 481);
  // Red 255 begins at twip 1 + 254 * 28.
  for (const DrawOp& op : ops)
    if (op.color.r == 255) {
      // This is twip 7113, or pixel 474.2, so the rest of the 481 pixels stays at full red. Only
      // the first such strip is checked.
      EXPECT_NEAR(op.x, (1 + 254 * 28) / 15.0, 1e-9);
      break;
    }
}

class HelpScreenTest : public ::testing::Test {
 protected:
  HelpScreenTest() {
    flow.show(FormId::Game);
    flow.handOver(HandOver::OpenHelp);
  }
  // Asks the flow on each call, since the screen leaves the flow when it closes and a kept pointer
  // would go stale.
  Screen* help() { return flow.screen(FormId::Help); }

  FakeHost host;
  ScreenFlow flow{host};
};

TEST_F(HelpScreenTest, OpensOverTheGameOnceAndOkClosesIt) {
  ASSERT_NE(help(), nullptr);
  EXPECT_EQ(flow.state(FormId::Game), ScreenState::Shown);
  // Centred on a 1024 by 768 desktop in whole pixels: 543 / 2 gives 271.
  EXPECT_EQ(help()->window.left, (1024 - 481) / 2);
  EXPECT_EQ(help()->window.top, (768 - 426) / 2);
  Screen* first = help();
  flow.handOver(HandOver::OpenHelp);
  // Opening help a second time must keep the same screen object and not build another.
  EXPECT_EQ(help(), first);
  help()->click("com(0)");
  EXPECT_EQ(flow.state(FormId::Help), ScreenState::None);
  EXPECT_EQ(flow.state(FormId::Game), ScreenState::Shown);
}

TEST_F(HelpScreenTest, OnlyOkReactsToAClick) {
  // The game's opening message is already in the list, so the count is compared with this one and
  // not with zero.
  const std::size_t messages = host.messages.size();
  for (const Control& c : help()->controls) {
    if (c.name == "com(0)") continue;
    EXPECT_FALSE(help()->reactsToClick(c.name)) << c.name;
  }
  help()->click("Command1(1)");
  help()->clickBackground();
  EXPECT_EQ(flow.state(FormId::Help), ScreenState::Shown);
  EXPECT_EQ(host.messages.size(), messages);
}

TEST_F(HelpScreenTest, ADesktopCloseClosesOnlyTheHelpScreen) {
  help()->desktopClose();
  EXPECT_EQ(flow.state(FormId::Help), ScreenState::None);
  EXPECT_EQ(flow.state(FormId::Game), ScreenState::Shown);
  EXPECT_FALSE(host.quitCalled);
}

TEST_F(HelpScreenTest, UnderlinesRunFromEachSampleToTheRightEdge) {
  // Black pixels of the surface, as the underlines leave them.
  auto black = [&](double x, double y) {
    for (const DrawOp& op : help()->surface)
      if (op.color == Color{0, 0, 0} && op.x <= x && x < op.x + op.width && op.y <= y &&
          y < op.y + op.height && op.height < 426)
        return true;
    return false;
  };
  // Each underline climbs in two steps of 4 pixels, at x 292 and 296, then runs level through
  // pixel 447.
  for (double top : {144.0, 192.0, 240.0, 296.0}) {
    EXPECT_TRUE(black(288, top));
    EXPECT_TRUE(black(292, top - 4));
    EXPECT_TRUE(black(296, top - 8));
    EXPECT_TRUE(black(447, top - 8));
    EXPECT_FALSE(black(448, top - 8));
    EXPECT_FALSE(black(287, top));
  }
}

TEST(GalleryScreen, BackToTheGameByItsButtonOrADesktopClose) {
  FakeHost host;
  ScreenFlow flow{host};
  flow.show(FormId::Game);
  flow.handOver(HandOver::OpenGallery);
  EXPECT_EQ(flow.state(FormId::Game), ScreenState::Hidden);
  Screen* gallery = flow.screen(FormId::Gallery);
  ASSERT_NE(gallery, nullptr);
  for (const char* photo : {"Image1", "Image2", "Image3"}) EXPECT_TRUE(gallery->findControl(photo)->stretch);
  gallery->click("Command1");
  EXPECT_EQ(flow.state(FormId::Gallery), ScreenState::None);
  EXPECT_EQ(flow.state(FormId::Game), ScreenState::Shown);

  // The button destroyed the first gallery, so this opens a new one and looks it up again.
  flow.handOver(HandOver::OpenGallery);
  flow.screen(FormId::Gallery)->desktopClose();
  EXPECT_EQ(flow.state(FormId::Gallery), ScreenState::None);
  EXPECT_EQ(flow.state(FormId::Game), ScreenState::Shown);
  EXPECT_FALSE(host.quitCalled);
}

}  // namespace
}  // namespace omok
