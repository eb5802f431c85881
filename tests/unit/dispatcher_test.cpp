#include "host/Dispatcher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/Screen.h"
#include "support/FakeFlow.h"
#include "support/FakeHost.h"

namespace omok {
namespace {

// A screen with two timers that write down each tick with the fake clock's time.
class TickScreen final : public Screen {
 public:
  TickScreen(ScreenContext context, const std::int64_t& clock) : Screen(FormId::Game, context) {
    fast = &addTimer("fast", 100, true, [this, &clock] { ticks.push_back("fast@" + std::to_string(clock)); });
    slow = &addTimer("slow", 250, true, [this, &clock] {
      ticks.push_back("slow@" + std::to_string(clock));
      if (onSlow) onSlow();
    });
  }
  Timer* fast = nullptr;
  Timer* slow = nullptr;
  std::vector<std::string> ticks;
  std::function<void()> onSlow;
};

class OneScreen final : public ScreenSet {
 public:
  explicit OneScreen(Screen& s) : screen_(s) {}
  std::vector<Screen*> liveScreens() override { return {&screen_}; }
  void collectClosed() override {}

 private:
  Screen& screen_;
};

// The dispatcher on a clock the test moves by hand.
class DispatcherTest : public ::testing::Test {
 protected:
  DispatcherTest() {
    dispatcher.attach(screens);
    dispatcher.afterEvent([this] { ++settled; });
    dispatcher.screenCreated(screen);
  }
  // Runs what is due by `until`, the clock following each tick as the runner's does.
  bool run(std::int64_t until, Dispatcher::Lateness lateness) {
    const bool stopped = dispatcher.runDue(until, lateness, [this](std::int64_t at) { now = at; });
    now = until;
    return stopped;
  }

  std::int64_t now = 0;
  testing::FakeHost host;
  testing::FakeFlow flow;
  TickScreen screen{ScreenContext{host, flow}, now};
  OneScreen screens{screen};
  Dispatcher dispatcher{[this] { return now; }};
  int settled = 0;
};

TEST_F(DispatcherTest, AHandlerRunsAloneAndNothingNestsInsideIt) {
  std::vector<std::string> ran;
  bool innerTaken = true;
  EXPECT_TRUE(dispatcher.dispatch([&] {
    ran.push_back("outer");
    EXPECT_EQ(dispatcher.depth(), 1);
    innerTaken = dispatcher.dispatch([&] { ran.push_back("inner"); });
  }));
  EXPECT_FALSE(innerTaken);
  EXPECT_EQ(ran, std::vector<std::string>{"outer"});
  EXPECT_EQ(dispatcher.depth(), 0);
  EXPECT_EQ(settled, 1) << "only the outermost event settles";

  EXPECT_TRUE(dispatcher.dispatch([&] { ran.push_back("next"); }));
  EXPECT_EQ(ran.back(), "next");
}

// A dialog's event loop runs inside the handler that opened it; the ticks due meanwhile are lost.
TEST_F(DispatcherTest, ATickFallingDueInsideAHandlerDoesNotRun) {
  dispatcher.dispatch([&] {
    now = 1000;
    for (auto lateness : {Dispatcher::Lateness::Coalesce, Dispatcher::Lateness::Exact})
      dispatcher.runDue(now, lateness, {});
  });
  EXPECT_TRUE(screen.ticks.empty());
  EXPECT_EQ(dispatcher.ticksRun(), 0u);
  // The clock has moved on: the next ticks come one interval after the lost ones.
  run(1100, Dispatcher::Lateness::Exact);
  EXPECT_EQ(screen.ticks, (std::vector<std::string>{"fast@1100"}));
}

TEST_F(DispatcherTest, AThrowingHandlerLeavesNoHandlerRunning) {
  EXPECT_THROW(dispatcher.dispatch([] { throw std::runtime_error("broken handler"); }), std::runtime_error);
  EXPECT_EQ(dispatcher.depth(), 0);
  bool ran = false;
  EXPECT_TRUE(dispatcher.dispatch([&] { ran = true; }));
  EXPECT_TRUE(ran);
}

TEST_F(DispatcherTest, LateTicksAreCoalescedOnRealTimeAndEachRunsOnVirtualTime) {
  struct Case {
    const char* what;
    Dispatcher::Lateness lateness;
    std::vector<std::string> ticks;
    std::uint64_t dropped;
  };
  const std::vector<Case> cases{
      // Woken 600 ms late: each timer ticks once, at the instant its first missed tick was due.
      {"coalesced", Dispatcher::Lateness::Coalesce, {"fast@100", "slow@250"}, 7},
      {"exact",
       Dispatcher::Lateness::Exact,
       {"fast@100", "fast@200", "slow@250", "fast@300", "fast@400", "fast@500", "slow@500", "fast@600",
        "fast@700"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now = 0;
    screen.ticks.clear();
    screen.fast->setInterval(100);  // both count afresh from 0
    screen.slow->setInterval(250);
    dispatcher.syncTimers();
    const std::uint64_t droppedBefore = dispatcher.ticksDropped();

    EXPECT_FALSE(run(700, c.lateness));
    EXPECT_EQ(screen.ticks, c.ticks);
    EXPECT_EQ(dispatcher.ticksDropped() - droppedBefore, c.dropped);
  }
}

TEST_F(DispatcherTest, NothingRunsAfterTheEnd) {
  screen.onSlow = [&] { dispatcher.end(); };
  EXPECT_TRUE(run(1000, Dispatcher::Lateness::Exact));
  EXPECT_EQ(screen.ticks, (std::vector<std::string>{"fast@100", "fast@200", "slow@250"}));
  const int settledAtEnd = settled;

  bool ran = false;
  EXPECT_FALSE(dispatcher.dispatch([&] { ran = true; }));
  EXPECT_TRUE(run(5000, Dispatcher::Lateness::Coalesce));
  dispatcher.settle();
  EXPECT_FALSE(ran);
  EXPECT_EQ(screen.ticks.size(), 3u);
  EXPECT_EQ(settled, settledAtEnd);
}

}  // namespace
}  // namespace omok
