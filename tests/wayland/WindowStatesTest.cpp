#include <gtest/gtest.h>

#include <QWindow>
#include <functional>

#include "../ui/UiSupport.h"
#include "ui/dialogs/FixedWindows.h"
#include "ui/windows/FormWindow.h"

namespace omok {
namespace {

bool exposed(const QWidget& w) {
  return w.windowHandle() != nullptr && w.windowHandle()->isExposed();
}

// Asks for a maximise of `window` as Qt's own decoration does from its maximise button, then
// waits until the compositor has made it maximised and the game has made it normal again, at
// its own size. False when that does not happen within a few seconds. A compositor that kills
// the connection ends this program.
bool maximiseAndWait(QWidget& window, const std::function<void()>& ask) {
  QWindow& native = *window.windowHandle();
  const QSize size = window.size();
  bool wasMaximised = false;
  const auto seen = QObject::connect(&native, &QWindow::windowStateChanged, [&](Qt::WindowState state) {
    if (state & Qt::WindowMaximized) wasMaximised = true;
  });
  ask();
  const bool undone = test::waitUntil(
      [&] { return wasMaximised && !(native.windowStates() & Qt::WindowMaximized) && window.size() == size; },
      5000);
  QObject::disconnect(seen);
  test::waitMs(300);  // time for a compositor's refusal of the last frame to arrive
  return undone;
}

bool maximiseAndWait(QWidget& window) {
  return maximiseAndWait(window, [&window] { window.windowHandle()->setWindowStates(Qt::WindowMaximized); });
}

// The game's window: fixed at the size of the game board's, titled as a box of the story is.
class WindowStates : public testing::Test {
 protected:
  WindowStates() : host(dir.path()), flow(host), screen(flow.create(FormId::Game)) {
    screen.window.title = "미션";
    screen.window.width = 546;
    screen.window.height = 540;
    flow.show(FormId::Game);
  }
  FormWindow& view() { return *host.view(FormId::Game); }

  QTemporaryDir dir;
  QtHost host;
  test::HandFlow flow;
  test::RecordingScreen& screen;
};

TEST_F(WindowStates, TheGameWindowOffersNoMaximiseAndStaysAsItIsWhenAsked) {
  ASSERT_TRUE(test::waitUntil([this] { return exposed(view()); }, 5000));
  EXPECT_FALSE(view().windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(view().minimumSize(), view().maximumSize());  // what the compositor is told: fixed
  // Again and again, as a player clicking the button would.
  for (int round = 1; round <= 3; ++round) EXPECT_TRUE(maximiseAndWait(view())) << round;
  EXPECT_TRUE(maximiseAndWait(view(), [this] { view().showMaximized(); }));
}

TEST_F(WindowStates, ABoxBelongsToItsWindowShowsItsTitleAndStaysAsItIsWhenAsked) {
  ASSERT_TRUE(test::waitUntil([this] { return exposed(view()); }, 5000));
  bool looked = false;
  test::DialogAnswerer answerer;
  answerer.whileOpen = [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(test::waitUntil([box] { return exposed(*box); }, 5000));
    looked = true;
    EXPECT_EQ(box->windowHandle()->transientParent(), view().windowHandle());
    EXPECT_FALSE(box->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_GE(box->width(), widthShowingTitle(box->windowTitle(), 0));
    EXPECT_TRUE(maximiseAndWait(*box));
  };
  EXPECT_EQ(host.message("미션", "악당이 나타났다!", Buttons::Ok), Answer::Ok);
  EXPECT_TRUE(looked);
}

// Not run with the others: a fixed-size window without the game's care, which the compositor
// is expected to kill when it is maximised. windows.sh runs it to show that the fault is there
// to be caught.
TEST(BareWindow, DISABLED_IsKilledWhenMaximised) {
  QWidget bare;
  bare.setWindowTitle(QStringLiteral("미션"));
  bare.setFixedSize(546, 540);
  bare.show();
  ASSERT_TRUE(test::waitUntil([&bare] { return exposed(bare); }, 5000));
  bare.windowHandle()->setWindowStates(Qt::WindowMaximized);
  test::waitMs(600);
  bare.repaint();  // as the decoration's button, drawn pressed, makes the window draw again
  test::waitMs(1000);
}

}  // namespace
}  // namespace omok
