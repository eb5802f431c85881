/*
 * Checks that work handed to afterFirstFrame stays pending until a window has painted, then runs a
 * single time, and is dropped when its context object is destroyed first. A widget that counts its
 * own paints serves as the window, and processUntil pumps the event loop until a condition holds
 * or time runs out.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <memory>

#include "ui/clock/FirstFrame.h"

namespace omok {
namespace {

class CountedPaints final : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// Events until `done` or two seconds.
template <typename Done>
bool processUntil(Done done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

TEST(FirstFrameTest, TheWorkWaitsForAWindowsFirstFrameAndRunsOnce) {
  QObject context;
  CountedPaints window;
  window.resize(60, 40);
  int runs = 0, paintsBefore = -1;
  afterFirstFrame(context, [&] {
    ++runs;
    paintsBefore = window.paints;
  });
  QApplication::processEvents();
  EXPECT_EQ(runs, 0) << "no window is on the screen yet";
  window.show();
  ASSERT_TRUE(processUntil([&] { return runs > 0; }));
  EXPECT_GE(paintsBefore, 1) << "the frame is drawn before the work";
  const int painted = window.paints;
  // Showing the window again forces another paint, so work still armed for later frames would get
  // its chance to run before the count is checked.
  window.hide();
  window.show();
  ASSERT_TRUE(processUntil([&] { return window.paints > painted; }));
  QApplication::processEvents();
  EXPECT_EQ(runs, 1);
}

TEST(FirstFrameTest, NothingRunsOnceItsContextHasGone) {
  auto context = std::make_unique<QObject>();
  bool ran = false;
  afterFirstFrame(*context, [&] { ran = true; });
  context.reset();
  CountedPaints window;
  window.resize(60, 40);
  window.show();
  ASSERT_TRUE(processUntil([&] { return window.paints > 0; }));
  QApplication::processEvents();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace omok
