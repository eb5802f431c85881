#include <gtest/gtest.h>

#include <QWindow>

#include "../ui/UiSupport.h"
#include "ui/dialogs/FixedWindows.h"
#include "ui/windows/FormWindow.h"

namespace omok {
namespace {

bool exposed(const QWidget& w) {
  return w.windowHandle() != nullptr && w.windowHandle()->isExposed();
}

// Asks for `states` as Qt's own decoration does from its maximise button, then gives the
// compositor time to answer. A compositor that kills the connection ends this program.
void request(QWindow& window, Qt::WindowStates states) {
  window.setWindowStates(states);
  test::waitMs(600);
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
  const QSize size = view().size();
  // Again and again, as a player clicking the button would.
  for (int round = 1; round <= 3; ++round) {
    request(*view().windowHandle(), Qt::WindowMaximized);
    EXPECT_FALSE(view().windowHandle()->windowStates() & Qt::WindowMaximized) << round;
    EXPECT_EQ(view().size(), size) << round;
  }
  view().showMaximized();
  test::waitMs(600);
  EXPECT_FALSE(view().windowHandle()->windowStates() & Qt::WindowMaximized);
  EXPECT_EQ(view().size(), size);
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
    const QSize size = box->size();
    request(*box->windowHandle(), Qt::WindowMaximized);
    EXPECT_FALSE(box->windowHandle()->windowStates() & Qt::WindowMaximized);
    EXPECT_EQ(box->size(), size);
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
  request(*bare.windowHandle(), Qt::WindowMaximized);
  bare.repaint();  // as the decoration's button, drawn pressed, makes the window draw again
  test::waitMs(1000);
}

}  // namespace
}  // namespace omok
