#include <gtest/gtest.h>

#include <memory>

#include "UiSupport.h"
#include "flow/ScreenFlow.h"
#include "ui/windows/FormWindow.h"

namespace omok {
namespace {

using test::DialogAnswerer;

// The help, mini-game and gallery windows opened from the real game screen.
class ScreenWindowsTest : public testing::Test {
 protected:
  ScreenWindowsTest() : host(dir.path()), flow(host) {
    host.attach(flow);
    testing::internal::CaptureStderr();  // the missing pictures and music
    DialogAnswerer answerer;
    host.dispatch([this] { flow.show(FormId::Game); });
    QApplication::processEvents();
  }
  ~ScreenWindowsTest() override {
    host.shutdown();
    testing::internal::GetCapturedStderr();
  }
  void open(HandOver step) {
    host.dispatch([&] { flow.handOver(step); });
    QApplication::processEvents();
  }
  QImage draw(FormId id) { return host.view(id)->canvas()->grab().toImage(); }

  QTemporaryDir dir;
  QtHost host;
  ScreenFlow flow;
};

TEST_F(ScreenWindowsTest, HelpDrawsItsGradientAndADesktopCloseClosesOnlyIt) {
  open(HandOver::OpenHelp);
  ASSERT_NE(host.view(FormId::Help), nullptr);
  const QImage img = draw(FormId::Help);
  EXPECT_EQ(img.size(), QSize(481, 426));
  // Black at the left edge, red at the right, where no control lies.
  const QColor left = img.pixelColor(1, 420), right = img.pixelColor(478, 420);
  EXPECT_LT(left.red(), 8);
  EXPECT_GT(right.red(), 240);
  EXPECT_EQ(right.green(), 0);
  host.view(FormId::Help)->close();
  QApplication::processEvents();
  EXPECT_EQ(flow.state(FormId::Help), ScreenState::None);
  EXPECT_EQ(flow.state(FormId::Game), ScreenState::Shown);
  EXPECT_FALSE(host.ended());
}

TEST_F(ScreenWindowsTest, ADesktopCloseOfTheMiniGameEndsTheProgram) {
  open(HandOver::OpenMiniGame);
  ASSERT_NE(host.view(FormId::MiniGame), nullptr);
  EXPECT_EQ(draw(FormId::MiniGame).size(), QSize(637, 477));
  host.view(FormId::MiniGame)->close();
  QApplication::processEvents();
  EXPECT_TRUE(host.ended());
}

TEST_F(ScreenWindowsTest, ADesktopCloseOfTheGalleryEndsTheProgram) {
  open(HandOver::OpenGallery);
  ASSERT_NE(host.view(FormId::Gallery), nullptr);
  EXPECT_EQ(draw(FormId::Gallery).size(), QSize(633, 496));
  host.view(FormId::Gallery)->close();
  QApplication::processEvents();
  EXPECT_TRUE(host.ended());
}

}  // namespace
}  // namespace omok
