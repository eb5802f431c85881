#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "UiSupport.h"
#include "flow/ScreenFlow.h"
#include "minigame/JumpDraw.h"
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

// A desktop close of the mini-game or the gallery leads back to the game screen.
TEST_F(ScreenWindowsTest, ADesktopCloseOfTheMiniGameOrTheGalleryShowsTheBoardAgain) {
  const std::tuple<HandOver, FormId, QSize> windows[] = {
      {HandOver::OpenMiniGame, FormId::MiniGame, QSize(637, 477)},
      {HandOver::OpenGallery, FormId::Gallery, QSize(633, 496)},
  };
  for (const auto& [step, form, size] : windows) {
    open(step);
    ASSERT_NE(host.view(form), nullptr) << formName(form);
    EXPECT_EQ(draw(form).size(), size) << formName(form);
    EXPECT_EQ(flow.state(FormId::Game), ScreenState::Hidden) << formName(form);
    host.view(form)->close();
    QApplication::processEvents();
    EXPECT_EQ(flow.state(form), ScreenState::None) << formName(form);
    EXPECT_EQ(flow.state(FormId::Game), ScreenState::Shown) << formName(form);
    ASSERT_NE(host.view(FormId::Game), nullptr);
    EXPECT_TRUE(host.view(FormId::Game)->isVisible()) << formName(form);
    EXPECT_FALSE(host.ended()) << formName(form);
  }
}

// A box the rules keep a cell in sight of opens clear of that cell, wherever on the mini-game's
// board it lies (the wrong answer's box shows where the icon was).
TEST_F(ScreenWindowsTest, AMiniGameBoxKeepsTheCellItTellsAboutInSight) {
  open(HandOver::OpenMiniGame);
  Screen* game = flow.screen(FormId::MiniGame);
  ASSERT_NE(game, nullptr);
  FormWindow* view = host.view(FormId::MiniGame);
  for (int k = 0; k < kMiniGameCells; ++k) {
    Control* cell = game->findControl("Picture1(" + std::to_string(k) + ")");
    ASSERT_NE(cell, nullptr);
    cell->inSight = true;
    QRect box;
    {
      DialogAnswerer answerer;
      answerer.whileOpen = [&] { box = QApplication::activeModalWidget()->frameGeometry(); };
      host.dispatch([&] { host.message("no", "틀리셨군요.", Buttons::Ok); });
    }
    cell->inSight = false;
    const QRect shown(
        view->canvas()->mapToGlobal(QPoint(static_cast<int>(cell->left), static_cast<int>(cell->top))),
        QSize(static_cast<int>(cell->width), static_cast<int>(cell->height)));
    ASSERT_TRUE(box.isValid()) << k;
    EXPECT_FALSE(box.intersects(shown)) << "cell " << k;
    EXPECT_TRUE(view->frameGeometry().intersects(box)) << "cell " << k << ": the box left its window";
  }
}

// The player leaves from the desktop: the program ends as a signal ends it, every window gone.
TEST_F(ScreenWindowsTest, ADesktopCloseOfTheGameScreenEndsTheProgramWithEveryWindow) {
  open(HandOver::OpenHelp);
  ASSERT_NE(host.view(FormId::Help), nullptr);
  host.view(FormId::Game)->close();
  QApplication::processEvents();
  EXPECT_TRUE(host.ended());
  for (FormId id : {FormId::Game, FormId::Help}) {
    const FormWindow* view = host.view(id);
    EXPECT_TRUE(view == nullptr || !view->isVisible()) << formName(id);
  }
}

}  // namespace
}  // namespace omok
