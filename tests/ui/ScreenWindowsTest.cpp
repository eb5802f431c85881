#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "UiSupport.h"
#include "flow/ScreenFlow.h"
#include "ui/FormWindow.h"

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
    host.dispatch([this] { flow.show(FormId::Form1); });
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
  ASSERT_NE(host.view(FormId::Form3), nullptr);
  const QImage img = draw(FormId::Form3);
  EXPECT_EQ(img.size(), QSize(481, 426));
  // Black at the left edge, red at the right, where no control lies.
  const QColor left = img.pixelColor(1, 420), right = img.pixelColor(478, 420);
  EXPECT_LT(left.red(), 8);
  EXPECT_GT(right.red(), 240);
  EXPECT_EQ(right.green(), 0);
  host.view(FormId::Form3)->close();
  QApplication::processEvents();
  EXPECT_EQ(flow.state(FormId::Form3), ScreenState::None);
  EXPECT_EQ(flow.state(FormId::Form1), ScreenState::Shown);
  EXPECT_FALSE(host.ended());
}

// A desktop close of the mini-game or the gallery leads back to the game screen.
TEST_F(ScreenWindowsTest, ADesktopCloseOfTheMiniGameOrTheGalleryShowsTheBoardAgain) {
  const std::tuple<HandOver, FormId, QSize> windows[] = {
      {HandOver::OpenMiniGame, FormId::Form4, QSize(637, 477)},
      {HandOver::OpenGallery, FormId::Form5, QSize(633, 496)},
  };
  for (const auto& [step, form, size] : windows) {
    open(step);
    ASSERT_NE(host.view(form), nullptr) << formName(form);
    EXPECT_EQ(draw(form).size(), size) << formName(form);
    EXPECT_EQ(flow.state(FormId::Form1), ScreenState::Hidden) << formName(form);
    host.view(form)->close();
    QApplication::processEvents();
    EXPECT_EQ(flow.state(form), ScreenState::None) << formName(form);
    EXPECT_EQ(flow.state(FormId::Form1), ScreenState::Shown) << formName(form);
    ASSERT_NE(host.view(FormId::Form1), nullptr);
    EXPECT_TRUE(host.view(FormId::Form1)->isVisible()) << formName(form);
    EXPECT_FALSE(host.ended()) << formName(form);
  }
}

}  // namespace
}  // namespace omok
