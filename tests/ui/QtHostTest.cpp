/*
 * Runs the host on a live Qt event loop and checks timers, message and input boxes, quitting,
 * closing screens, random numbers and the clock. A test changes a screen directly and then calls
 * host.dispatch(), often with an empty handler, because that is when the host notices new timers
 * and closed screens. Timers tick only while events are processed, which waitMs() and waitUntil()
 * do. Boxes block inside dispatch(), so a DialogAnswerer must exist before one is opened.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <thread>

#include "UiSupport.h"
#include "ui/windows/FormWindow.h"

namespace omok {
namespace {

using test::DialogAnswerer;
using test::makeControl;
using test::waitMs;
using test::waitUntil;

class QtHostTest : public testing::Test {
 protected:
  QtHostTest() : host(dir.path()), flow(host) {}
  // A shown screen whose background click runs `handler` through the host.
  test::RecordingScreen& shownScreen() {
    test::RecordingScreen& s = flow.create();
    flow.show();
    return s;
  }

  // The host needs the folder's path and the flow needs the host, so they are declared, and
  // therefore built, in this order.
  QTemporaryDir dir;
  QtHost host;
  test::HandFlow flow;
};

TEST_F(QtHostTest, ATickThatFallsDueInsideADialogIsDropped) {
  test::RecordingScreen& s = shownScreen();
  int ticks = 0;
  s.timer("t", 30, [&] { ++ticks; });
  host.dispatch([] {});  // picks up the new timer
  // At 30 ms a tick, about eight fall due in the 250 ms before the box is answered.
  DialogAnswerer answerer(250);
  // Starts at -1, which no real count can be, so a handler that never ran fails the test.
  int ticksDuringDialog = -1;
  int depthInside = -1;
  answerer.whileOpen = [&] { depthInside = host.depth(); };
  host.dispatch([&] {
    // Counted inside the handler, so ticks from before the box do not matter.
    const int before = ticks;
    EXPECT_EQ(host.message("제목", "본문", Buttons::Ok), Answer::Ok);
    ticksDuringDialog = ticks - before;
  });
  EXPECT_EQ(ticksDuringDialog, 0);
  // The handler that opened the box is still running, and it is the only one.
  EXPECT_EQ(depthInside, 1);
  // Well below the eight expected, to allow for a slow machine.
  EXPECT_GE(host.ticksDropped(), 3u);
  // Dropped, not queued: no burst of ticks once the dialog has gone; the timer keeps its pace.
  const int afterDialog = ticks;
  waitMs(10);
  // One regular tick may happen to fall in these 10 ms; a queue of held ticks would show as
  // several.
  EXPECT_LE(ticks - afterDialog, 1);
  EXPECT_TRUE(waitUntil([&] { return ticks >= afterDialog + 3; }, 2000));
}

// A host woken late (a busy machine) runs a late timer once: the ticks it fell behind by are
// lost, as coalesced timer messages are, not caught up in a burst.
TEST_F(QtHostTest, ATimerWokenLateTicksOnceForTheIntervalsItMissed) {
  test::RecordingScreen& s = shownScreen();
  int ticks = 0;
  s.timer("t", 30, [&] { ++ticks; });
  host.dispatch([] {});
  // Ten intervals of 30 ms pass with no event processed.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the event loop stands still
  waitMs(10);
  EXPECT_GE(ticks, 1);
  // The late tick, and perhaps the next regular one; catching up would give about ten.
  EXPECT_LE(ticks, 2);
}

TEST_F(QtHostTest, TimersTickInOrderAndStopWithTheirScreen) {
  test::RecordingScreen& s = shownScreen();
  std::vector<std::string> order;
  // Both timers have the same interval and start in the same dispatch, so they fall due together
  // and the order of creation decides.
  s.timer("a", 40, [&] { order.push_back("a"); });
  s.timer("b", 40, [&] { order.push_back("b"); });
  host.dispatch([] {});
  ASSERT_TRUE(waitUntil([&] { return order.size() >= 4; }, 2000));
  // More ticks may have come in by now, so only the first four are compared.
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
            (std::vector<std::string>{"a", "b", "a", "b"}));
  // Hidden screens keep their timers running.
  flow.hide();
  const std::size_t hidden = order.size();
  EXPECT_TRUE(waitUntil([&] { return order.size() >= hidden + 2; }, 2000));
  flow.close();
  host.dispatch([] {});  // the closed screen goes
  const std::size_t closed = order.size();
  // More than three intervals of 40 ms, enough for a surviving timer to show itself.
  waitMs(150);
  EXPECT_EQ(order.size(), closed);
}

TEST_F(QtHostTest, ARestartedTimerCountsItsIntervalAfresh) {
  test::RecordingScreen& s = shownScreen();
  QElapsedTimer clock;
  std::vector<qint64> at;
  Timer& t = s.timer("t", 200, [&] { at.push_back(clock.elapsed()); });
  host.dispatch([] {});
  clock.start();
  waitMs(120);
  // Setting the same interval still restarts the count. The old count would end about 80 ms from
  // here, the new one 200 ms from here.
  host.dispatch([&] { t.setInterval(200); });
  const qint64 restarted = clock.elapsed();
  ASSERT_TRUE(waitUntil([&] { return !at.empty(); }, 2000));
  // The 10 ms below the interval allow for timers that fire slightly early.
  EXPECT_GE(at[0] - restarted, 190);
}

TEST_F(QtHostTest, ViewsAreRedrawnFromTheirStateBeforeADialog) {
  test::RecordingScreen& s = shownScreen();
  Control& bar = s.add(makeControl("bar", ControlKind::Bar, 0, 0, 50, 50));
  bar.background = {0, 0, 0};
  host.dispatch([] {});
  // Gets the black bar painted first, so that the later count can only grow through a fresh paint.
  QApplication::processEvents();
  FormCanvas* canvas = host.view(s.id())->canvas();
  DialogAnswerer answerer(20);
  int paintsBefore = -1, paintsAtDialog = -1;
  // Read while the box is open. The count is what proves the redraw came in time, since grab()
  // below paints the canvas by itself.
  answerer.whileOpen = [&] { paintsAtDialog = canvas->paintCount(); };
  host.dispatch([&] {
    paintsBefore = canvas->paintCount();
    // The handler does not return to the event loop between this change and the box, so message()
    // itself has to bring the view up to date.
    bar.background = {255, 0, 0};
    host.message("제목", "본문", Buttons::Ok);
  });
  EXPECT_GT(paintsAtDialog, paintsBefore);
  EXPECT_EQ(canvas->grab().toImage().pixelColor(10, 10), QColor(255, 0, 0));
}

TEST_F(QtHostTest, DialogsSpeakKoreanAndReturnTheAnswer) {
  shownScreen();
  struct Case {
    Buttons buttons;
    const char* press;
    Answer expected;
  };
  for (Case c : {Case{Buttons::Ok, "확인", Answer::Ok}, Case{Buttons::YesNo, "예", Answer::Yes},
                 Case{Buttons::YesNo, "아니요", Answer::No}}) {
    QStringList captions;
    DialogAnswerer answerer(0, [&](QDialog& d) {
      // Valid only because message() opens a QMessageBox; the answerer hands over a plain QDialog.
      auto& box = static_cast<QMessageBox&>(d);
      for (QAbstractButton* b : box.buttons()) captions << b->text();
      // The captions are gathered in a loop of their own, since this one leaves at the button it
      // clicks.
      for (QAbstractButton* b : box.buttons())
        if (b->text() == QString::fromUtf8(c.press)) return b->click();
    });
    Answer got = Answer::Ok;
    host.dispatch([&] { got = host.message("미션", "첫 줄\r둘째 줄", c.buttons); });
    EXPECT_EQ(got, c.expected) << c.press;
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].title, QStringLiteral("미션"));
    // The game parts lines with \r, while the box has to show \n.
    EXPECT_EQ(answerer.seen[0].text, QStringLiteral("첫 줄\n둘째 줄"));
    const QStringList expected = c.buttons == Buttons::Ok ? QStringList{"확인"} : QStringList{"예", "아니요"};
    EXPECT_EQ(captions, expected);
  }
}

// A box without a title of its own is named by the game, not by the program's file name.
TEST_F(QtHostTest, ABoxWithoutATitleShowsTheGamesName) {
  shownScreen();
  DialogAnswerer answerer;
  host.dispatch([&] { host.message("", "본문", Buttons::Ok); });
  // input() takes the prompt first and the title second, the reverse of message(), so the empty
  // string is the title in both calls.
  host.dispatch([&] { host.input("치트코드", "", "치트"); });
  ASSERT_EQ(answerer.seen.size(), 2u);
  EXPECT_EQ(answerer.seen[0].title, QStringLiteral("토롱오목"));
  EXPECT_EQ(answerer.seen[1].title, QStringLiteral("토롱오목"));
}

TEST_F(QtHostTest, InputBoxGivesTheTextOrNothingWhenCancelled) {
  shownScreen();
  for (bool ok : {true, false}) {
    QStringList captions;
    DialogAnswerer answerer(0, [&](QDialog& d) {
      for (QPushButton* b : d.findChildren<QPushButton*>()) captions << b->text();
      auto& in = static_cast<QInputDialog&>(d);
      EXPECT_EQ(in.textValue(), QStringLiteral("치트"));
      // Set on both passes, so a cancelled box must give nothing even though its text was edited.
      in.setTextValue(QStringLiteral("별똥별"));
      ok ? d.accept() : d.reject();
    });
    std::optional<std::string> got;
    host.dispatch([&] { got = host.input("치트코드", "치트키", "치트"); });
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].title, QStringLiteral("치트키"));
    EXPECT_EQ(answerer.seen[0].text, QStringLiteral("치트코드"));
    EXPECT_TRUE(captions.contains("확인") && captions.contains("취소")) << captions.join(",").toStdString();
    if (ok)
      EXPECT_EQ(got, std::optional<std::string>("별똥별"));
    else
      EXPECT_EQ(got, std::nullopt);
  }
}

TEST_F(QtHostTest, AfterQuitNothingShowsAndNoEventRuns) {
  test::RecordingScreen& s = shownScreen();
  int ticks = 0;
  s.timer("t", 20, [&] { ++ticks; });
  DialogAnswerer answerer(0);
  // Started at values that differ from the expected ones, so an answer left unset would fail.
  Answer ok = Answer::Yes, yesNo = Answer::Yes;
  std::optional<std::string> typed = "x";
  host.dispatch([&] {
    // quit() does not stop the handler. The calls after it still return, at once and without a
    // box: Ok where that is the only button, No, and no text.
    host.quit();
    ok = host.message("a", "b", Buttons::Ok);
    yesNo = host.message("a", "b", Buttons::YesNo);
    typed = host.input("a", "b", "c");
  });
  EXPECT_TRUE(host.ended());
  EXPECT_EQ(ok, Answer::Ok);
  EXPECT_EQ(yesNo, Answer::No);
  EXPECT_EQ(typed, std::nullopt);
  EXPECT_TRUE(answerer.seen.empty());
  EXPECT_FALSE(host.view(s.id())->isVisible());
  // A refused dispatch returns false and does not run its handler.
  EXPECT_FALSE(host.dispatch([&] { s.events.push_back("late"); }));
  // Four intervals of 20 ms.
  waitMs(80);
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(s.events.empty());
}

TEST_F(QtHostTest, AClosedScreenLeavesNoWindowBehind) {
  test::RecordingScreen& s = flow.create();
  flow.show();
  // A QPointer turns null when its object is destroyed, so it can be tested after the window has
  // gone.
  QPointer<FormWindow> view = host.view(s.id());
  ASSERT_FALSE(view.isNull());
  EXPECT_TRUE(view->isVisible());
  host.dispatch([&] { flow.close(); });
  // The id is written out because s may no longer refer to a living screen.
  EXPECT_EQ(host.view(FormId::Help), nullptr);
  // The window is deleted through a deferred delete event, which has to be delivered by hand as no
  // event loop runs here.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(view.isNull());
}

TEST_F(QtHostTest, RandomIsUniformInTheHalfOpenUnitInterval) {
  double sum = 0, low = 1, high = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const double r = host.random();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    // low starts at 1 and high at 0, so the first number replaces both, or one of them at the very
    // edge.
    sum += r, low = std::min(low, r), high = std::max(high, r);
  }
  // The mean of 20000 uniform numbers strays by about 0.002, so 0.02 leaves a tenfold margin.
  // Missing the lowest or highest hundredth altogether is practically impossible.
  EXPECT_NEAR(sum / n, 0.5, 0.02);
  EXPECT_LT(low, 0.01);
  EXPECT_GT(high, 0.99);
}

TEST_F(QtHostTest, DesktopAndClockComeFromThePlatform) {
  EXPECT_GT(host.desktopWidth(), 0);
  EXPECT_GT(host.desktopHeight(), 0);
  const DateTime t = host.now();
  const QDateTime q = QDateTime::currentDateTime();
  // The two clock readings are moments apart, so only the slow fields are compared.
  EXPECT_EQ(t.year, q.date().year());
  EXPECT_EQ(t.month, q.date().month());
}

}  // namespace
}  // namespace omok
