// The simulation host on its own, with a small screen of its own timers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "SimHost.h"
#include "Trace.h"

namespace omok::sim {
namespace {

namespace fs = std::filesystem;

// Fills the flow's place in a ScreenContext for screens that need nothing from it: hand-overs are
// ignored and no form has a screen.
class NoFlow final : public Flow {
 public:
  void handOver(HandOver, const HandOverValues&) override {}
  ScreenState state(FormId) const override { return ScreenState::None; }
  Screen* screen(FormId) override { return nullptr; }
  int storyChapter() const override { return chapter; }
  int chapter = 0;
};

// A screen whose timers write "name@time" into a shared log when they tick.
class TimerScreen final : public Screen {
 public:
  // The log and the host are kept by reference and must outlive the screen.
  TimerScreen(FormId id, ScreenContext context, std::vector<std::string>& log, SimHost& host)
      : Screen(id, context), log_(log), host_(host) {}

  // The callback copies `name` and `extra`, since it runs long after this call has returned. The
  // tick is logged before `extra` runs, so it is recorded even when `extra` changes a timer or
  // quits.
  Timer& timer(const std::string& name, int interval, bool enabled, std::function<void()> extra = {}) {
    return addTimer(name, interval, enabled, [this, name, extra] {
      log_.push_back(name + "@" + std::to_string(host_.time()));
      if (extra) extra();
    });
  }

 private:
  std::vector<std::string>& log_;
  SimHost& host_;
};

class SimHostTest : public ::testing::Test {
 protected:
  // The dispatcher is attached in the body, once `listed`, declared after the host, has been
  // built.
  SimHostTest() : trace(out), host(trace, assets()) { host.dispatcher().attach(listed); }

  // The process id keeps test processes running side by side out of each other's folder.
  static fs::path assets() {
    return fs::temp_directory_path() / ("omok-sim-test-" + std::to_string(::getpid()));
  }
  void SetUp() override { fs::create_directories(assets()); }
  void TearDown() override { fs::remove_all(assets()); }

  std::unique_ptr<TimerScreen> makeScreen(FormId id = FormId::Game) {
    return std::make_unique<TimerScreen>(id, ScreenContext{host, flow}, log, host);
  }
  // The screens alive, as the flow would list them after every event and tick.
  struct Listed final : ScreenSet {
    std::vector<Screen*> live;
    std::vector<Screen*> liveScreens() override { return live; }
    void collectClosed() override {}
  };
  // Lets the host take up changed screens and timers at the present instant, without moving the
  // clock.
  void sync(std::vector<Screen*> live) {
    listed.live = std::move(live);
    host.dispatcher().settle();
  }
  // `until` is a point on the virtual clock, not a length of time. The empty condition means that
  // no caller stops the run early.
  void run(std::int64_t until, std::vector<Screen*> live) {
    listed.live = std::move(live);
    host.runUntil(until, {});
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> v;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  }

  // The order of these members matters: the trace writes to `out` and the host to the trace, so
  // each must be built before the one that uses it.
  std::ostringstream out;
  Trace trace;
  SimHost host;
  NoFlow flow;
  Listed listed;
  std::vector<std::string> log;
};

// Four answers meet seven boxes, so the last three show the defaults: No, OK and cancel.
TEST_F(SimHostTest, DialogsTakeQueuedAnswersInOrderAndDefaultWhenNoneIsLeft) {
  host.queueAnswer({QueuedAnswer::Kind::Yes, ""});
  host.queueAnswer({QueuedAnswer::Kind::Ok, ""});
  host.queueAnswer({QueuedAnswer::Kind::Text, "별\"똥\n별"});
  host.queueAnswer({QueuedAnswer::Kind::Cancel, ""});
  EXPECT_EQ(host.message("오프닝", "보실건가요?", Buttons::YesNo), Answer::Yes);
  EXPECT_EQ(host.message("", "a\rb", Buttons::Ok), Answer::Ok);
  EXPECT_EQ(host.input("치트코드", "치트키", "치트"), std::optional<std::string>("별\"똥\n별"));
  EXPECT_EQ(host.input("p", "t", ""), std::nullopt);
  EXPECT_EQ(host.message("t", "x", Buttons::YesNo), Answer::No);
  EXPECT_EQ(host.message("t", "y", Buttons::Ok), Answer::Ok);
  EXPECT_EQ(host.input("p", "t", "d"), std::nullopt);
  // input takes the prompt before the title, yet the trace prints the title first, as it does for
  // message. The strings are raw: \r and \n stand here as a backslash and a letter, which keeps an
  // entry with a line break on one line of the trace.
  const std::vector<std::string> expected{
      R"(@0 message "오프닝" "보실건가요?" yesno -> yes)",
      R"(@0 message "" "a\rb" ok -> ok)",
      R"(@0 input "치트키" "치트코드" "치트" -> "별\"똥\n별")",
      R"(@0 input "t" "p" "" -> cancel)",
      R"(@0 message "t" "x" yesno -> no (default))",
      R"(@0 message "t" "y" ok -> ok (default))",
      R"(@0 input "t" "p" "d" -> cancel (default))",
  };
  EXPECT_EQ(lines(), expected);
}

TEST_F(SimHostTest, AnAnswerOfTheWrongKindIsAScriptError) {
  struct Case {
    QueuedAnswer::Kind queued;
    enum { OkBox, YesNoBox, InputBox } dialog;
  };
  // Cancel is refused by a Yes/No box although an input box takes it, as the test above shows.
  const Case cases[] = {
      {QueuedAnswer::Kind::Yes, Case::OkBox},       {QueuedAnswer::Kind::No, Case::OkBox},
      {QueuedAnswer::Kind::Text, Case::OkBox},      {QueuedAnswer::Kind::Ok, Case::YesNoBox},
      {QueuedAnswer::Kind::Cancel, Case::YesNoBox}, {QueuedAnswer::Kind::Ok, Case::InputBox},
      {QueuedAnswer::Kind::Yes, Case::InputBox},
  };
  for (const Case& c : cases) {
    // A host for each case, so that an answer left over from one cannot reach the next.
    SimHost fresh(trace, assets());
    fresh.queueAnswer({c.queued, "x"});
    SCOPED_TRACE(static_cast<int>(c.queued));
    switch (c.dialog) {
      case Case::OkBox: EXPECT_THROW(fresh.message("t", "m", Buttons::Ok), ScriptError); break;
      case Case::YesNoBox: EXPECT_THROW(fresh.message("t", "m", Buttons::YesNo), ScriptError); break;
      case Case::InputBox: EXPECT_THROW(fresh.input("p", "t", "d"), ScriptError); break;
    }
  }
}

// `other` has the same seed but no queued values. The hundred equal draws show that queued values
// take nothing from the seeded source; otherwise the two hosts would be two draws apart.
TEST_F(SimHostTest, QueuedRandomValuesComeFirstThenTheSeededSource) {
  SimHost other(trace, assets());
  host.seed(42);
  other.seed(42);
  host.queueRandom(0.25);
  host.queueRandom(0.999);
  EXPECT_EQ(host.random(), 0.25);
  EXPECT_EQ(host.random(), 0.999);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(host.random(), other.random());

  // Reseeding starts the same sequence again; another seed gives another one.
  host.seed(7);
  std::vector<double> first;
  for (int i = 0; i < 5; ++i) first.push_back(host.random());
  host.seed(7);
  for (double r : first) EXPECT_EQ(host.random(), r);
  host.seed(8);
  EXPECT_NE(host.random(), first[0]);

  // Uniform in [0, 1): every tenth of the range is hit about equally often.
  host.seed(1);
  int buckets[10] = {};
  for (int i = 0; i < 20000; ++i) {
    const double r = host.random();
    ASSERT_GE(r, 0.0);
    // This has to stop the test, not just record a failure: a value of 1.0 would index
    // buckets[10], past the end.
    ASSERT_LT(r, 1.0);
    ++buckets[static_cast<int>(std::floor(r * 10))];
  }
  for (int b : buckets) EXPECT_NEAR(b, 2000, 200);
}

TEST_F(SimHostTest, TheDateAdvancesWithTheVirtualClockInWholeMinutes) {
  struct Case {
    DateTime set;
    std::int64_t after;
    DateTime expected;
  };
  // 59999 ms is one short of a minute and must not show. 2000 is a leap year and 1999 is not, so
  // the same evening leads to 29 February in one and 1 March in the other. 45 minutes from 23:30
  // cross the hour, the day, the month and the year at once.
  const Case cases[] = {
      {{2000, 1, 1, 0, 0}, 59999, {2000, 1, 1, 0, 0}},
      {{2000, 1, 1, 0, 0}, 60000, {2000, 1, 1, 0, 1}},
      {{2000, 2, 28, 23, 59}, 60000, {2000, 2, 29, 0, 0}},
      {{1999, 2, 28, 23, 59}, 60000, {1999, 3, 1, 0, 0}},
      {{2023, 12, 31, 23, 30}, 45 * 60000, {2024, 1, 1, 0, 15}},
      {{2024, 5, 5, 10, 0}, 3LL * 24 * 3600 * 1000, {2024, 5, 8, 10, 0}},
  };
  for (const Case& c : cases) {
    // A new host starts its clock at 0, which keeps the end times of the cases independent of each
    // other.
    SimHost h(trace, assets());
    h.runUntil(1000, [] { return false; });  // the date counts from the instant it is set
    h.setDate(c.set);
    h.runUntil(1000 + c.after, [] { return false; });
    const DateTime d = h.now();
    EXPECT_EQ(std::vector<int>({d.year, d.month, d.day, d.hour, d.minute}),
              std::vector<int>(
                  {c.expected.year, c.expected.month, c.expected.day, c.expected.hour, c.expected.minute}));
  }
  // A host that was never given a date starts in January 2000.
  SimHost h(trace, assets());
  EXPECT_EQ(h.now().year, 2000);
  EXPECT_EQ(h.now().month, 1);
}

// The interval of 1 behaves as 16, giving four ticks by 64. "b" is created before "a" so that
// ordering ties by name would fail the test.
TEST_F(SimHostTest, ShortIntervalsTickEvery16MillisecondsAndTiesGoInCreationOrder) {
  auto s = makeScreen();
  s->timer("fast", 1, true);
  s->timer("b", 32, true);
  s->timer("a", 32, true);
  host.screenChanged(FormId::Game, ScreenEvent::Created, *s);
  run(64, {s.get()});
  const std::vector<std::string> expected{"fast@16", "fast@32", "b@32", "a@32",
                                          "fast@48", "fast@64", "b@64", "a@64"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(host.time(), 64);
}

// The end of a run is inclusive: nothing at 999, the tick at 1000. The next is due at 2000, so
// running to 1999 adds none.
TEST_F(SimHostTest, WaitRunsTicksDueAtItsEndAndNoneAfter) {
  auto s = makeScreen();
  s->timer("t", 1000, true);
  host.screenChanged(FormId::Game, ScreenEvent::Created, *s);
  run(999, {s.get()});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(host.time(), 999);
  run(1000, {s.get()});
  EXPECT_EQ(log, std::vector<std::string>{"t@1000"});
  run(1999, {s.get()});
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(SimHostTest, ATimerCountsItsIntervalAfreshWhenStartedOrGivenAnInterval) {
  auto s = makeScreen();
  // The callback needs the timer that is only returned once it has been added, so it captures this
  // pointer by reference and reads it when the tick comes.
  Timer* self = nullptr;
  // Changes its own interval on its first tick: next due one new interval after that tick.
  self = &s->timer("self", 100, true, [&] {
    if (self->interval() == 100) self->setInterval(250);
  });
  Timer& same = s->timer("same", 300, true);
  Timer& later = s->timer("later", 50, false);
  host.screenChanged(FormId::Game, ScreenEvent::Created, *s);
  run(200, {s.get()});
  // Setting the same interval again restarts the count; so does starting a stopped timer.
  same.setInterval(300);
  later.start();
  sync({s.get()});
  run(520, {s.get()});
  // Without the restart "same" would tick at 300; equal instants go in creation order.
  EXPECT_EQ(log, (std::vector<std::string>{"self@100", "later@250", "later@300", "self@350", "later@350",
                                           "later@400", "later@450", "same@500", "later@500"}));
}

// The closed screen's object stays alive to the end of the test, so it is the close and its
// absence from the list, not its destruction, that silence its timer.
TEST_F(SimHostTest, StoppedTimersAndTimersOfClosedScreensDoNotTick) {
  auto s = makeScreen();
  Timer& t = s->timer("t", 100, true);
  auto other = makeScreen(FormId::Title);
  other->timer("o", 100, true);
  host.screenChanged(FormId::Game, ScreenEvent::Created, *s);
  host.screenChanged(FormId::Title, ScreenEvent::Created, *other);
  run(100, {s.get(), other.get()});
  t.stop();
  host.screenChanged(FormId::Title, ScreenEvent::Closed, *other);
  sync({s.get()});
  run(1000, {s.get()});
  EXPECT_EQ(log, (std::vector<std::string>{"t@100", "o@100"}));
  // Timer ticks and stops leave nothing in the trace; the creations and the close do.
  EXPECT_EQ(lines(), (std::vector<std::string>{"@0 create Form1", "@0 create Form2", "@100 close Form2"}));
}

// The timer is added at 40 and counts from the sync at that instant, hence 140 and 240, not 100
// and 200.
TEST_F(SimHostTest, TimersAddedAfterCreationAreTakenUpAtTheNextSync) {
  auto s = makeScreen();
  host.screenChanged(FormId::Game, ScreenEvent::Created, *s);
  run(40, {s.get()});
  s->timer("late", 100, true);
  sync({s.get()});
  run(240, {s.get()});
  EXPECT_EQ(log, (std::vector<std::string>{"late@140", "late@240"}));
}

TEST_F(SimHostTest, RunUntilStopsWhereTheCallerSaysAndOnQuit) {
  auto s = makeScreen();
  int ticks = 0;
  s->timer("t", 100, true, [&] {
    if (++ticks == 3) host.quit();
  });
  host.screenChanged(FormId::Game, ScreenEvent::Created, *s);
  // The condition is met at the second tick, so the clock stays at 200 instead of going on to
  // 1000.
  EXPECT_TRUE(host.runUntil(1000, [&] { return ticks == 2; }));
  EXPECT_EQ(host.time(), 200);
  bool calledAfterQuit = false;
  // The one tick in this run is the third, which quits. The run ends there without asking the
  // condition, and still returns true.
  EXPECT_TRUE(host.runUntil(1000, [&] {
    calledAfterQuit = true;
    return false;
  }));
  EXPECT_FALSE(calledAfterQuit);
  EXPECT_EQ(host.time(), 300);
  EXPECT_TRUE(host.quitted());
  // After the end nothing prints, and dialogs answer by default without using the queue.
  host.queueAnswer({QueuedAnswer::Kind::Yes, ""});
  EXPECT_EQ(host.message("t", "m", Buttons::YesNo), Answer::No);
  host.sound().playLoop(FormId::Game, "x.mid");
  EXPECT_EQ(lines(), (std::vector<std::string>{"@0 create Form1", "@300 quit"}));
}

// A Standard MIDI File of one empty track `quarters` quarter notes long at 120 beats a minute.
std::string silentMidi(int quarters) {
  // At 480 ticks a quarter and 500 ms a quarter, two quarters are 960 ticks and 1000 ms. The
  // length is written in two seven-bit bytes, so ticks must stay below 16384, which allows up to
  // 34 quarters.
  const unsigned ticks = 480u * static_cast<unsigned>(quarters);
  std::string track;
  track += static_cast<char>(0x80 | ((ticks >> 7) & 0x7F));
  track += static_cast<char>(ticks & 0x7F);
  track += "\xFF\x2F";
  track += '\0';
  // The length 21 is given because the literal contains zero bytes, which would otherwise end it
  // early. It stops three bytes into the track's four-byte length; the next line adds the last
  // one.
  std::string file("MThd\0\0\0\6\0\0\0\1\x01\xE0MTrk\0\0\0", 21);
  file += static_cast<char>(track.size());
  return file + track;
}

// Only a screen's request to play shows in the trace: a piece looping at its end prints nothing,
// so a trace does not hang on how long a piece is. A missing piece is told once on stderr.
TEST_F(SimHostTest, MusicShowsEachRequestButNotTheLoopRestarts) {
  // The file is named Music1.MID and asked for as music1.mid, so it is found only if the lookup
  // ignores case.
  std::ofstream(assets() / "Music1.MID", std::ios::binary) << silentMidi(2);  // 1000 ms; name case differs
  auto s = makeScreen();
  host.screenChanged(FormId::Game, ScreenEvent::Created, *s);
  ::testing::internal::CaptureStderr();
  host.sound().playLoop(FormId::Game, "music1.mid");
  // The piece ends at 1000 and 2000 within this run, and neither restart may appear among the
  // lines below.
  run(2500, {s.get()});
  host.sound().playLoop(FormId::Title, "missing.mid");
  // The second request for the missing piece is traced again, but the exact text expected on
  // standard error allows one message for both.
  host.sound().playLoop(FormId::Title, "missing.mid");
  run(3200, {s.get()});
  host.screenChanged(FormId::Game, ScreenEvent::Closed, *s);
  run(10000, {});
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines(), (std::vector<std::string>{"@0 create Form1", R"(@0 music "music1.mid")",
                                               R"(@2500 music "missing.mid")", R"(@2500 music "missing.mid")",
                                               "@3200 close Form1"}));
  EXPECT_EQ(err, "omok-sim: music missing.mid not found; the music stays silent\n");
}

// An effect shows once, as it is asked for, and only once the script asked for effects, so that
// traces written before there were effects stay as they were; a warning goes to standard error,
// never into the trace.
TEST_F(SimHostTest, EffectsShowAsAskedOnceTracedAndWarningsStayOutOfTheTrace) {
  std::ofstream(assets() / "ding.mid", std::ios::binary) << silentMidi(1);
  ::testing::internal::CaptureStderr();
  // Asked for before tracing is on, this effect must not turn up later either: the final list
  // holds one effect, not two.
  host.sound().playEffect("ding.mid");
  EXPECT_EQ(lines(), std::vector<std::string>{}) << "an effect traced before trace effects";
  host.traceEffects();
  host.sound().playEffect("ding.mid");
  host.warn("cannot write omoksave.dat; this start is not counted");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines(), (std::vector<std::string>{R"(@0 effect "ding.mid")"}));
  // The exact match also shows that playing an effect whose file exists prints nothing to standard
  // error. The host puts "omok: " before the warning.
  EXPECT_EQ(err, "omok: cannot write omoksave.dat; this start is not counted\n");
}

}  // namespace
}  // namespace omok::sim
