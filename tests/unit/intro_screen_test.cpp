/*
 * Runs the whole intro screen on a virtual clock and checks its state at exact ticks. The fixture
 * registers the screen's timers with the clock, and both runUntil helpers take the next due timer,
 * move the time to it, tick it and let the clock see what changed. The host records dialogs and
 * effects, answers from a script and deals predictable random numbers, while the fake flow records
 * hand-overs. Key tests call keyDown between runs, and the crafted cases write out-of-range values
 * into the screen's counters before running on. A last test checks the text measuring that sizes a
 * label.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/InfoBoxes.h"
#include "host/Effects.h"
#include "host/Flow.h"
#include "host/Host.h"
#include "host/TimerClock.h"
#include "intro/IntroScreen.h"
#include "intro/LabelFit.h"
#include "support/FakeFlow.h"

namespace omok {
namespace {

// Acts as host and as its own sound device, so dialogs and effects end up in one object the tests
// can read. Music, warnings and file updates record a test failure, since this screen is expected
// to ask for none of them.
class IntroHost : public Host, public Sound {
 public:
  // Replies to the question boxes, used from the front. When they run out a question gets No, so a
  // test that scripts nothing declines.
  std::deque<Answer> answers;
  std::vector<std::string> dialogs;
  std::function<void()> duringDialog;  // runs while a box is open, as a nested event would
  int randomDraws = 0;

  Answer message(const std::string& title, const std::string& text, Buttons kind) override {
    dialogs.push_back(title + " / " + text);
    // The box is recorded before the hook runs, so a box opened by the hook comes after it in the
    // list.
    if (duringDialog) duringDialog();
    // An Ok box returns before the script is touched, so it uses up no reply.
    if (kind == Buttons::Ok) return Answer::Ok;
    if (answers.empty()) return Answer::No;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  // Deals 0/16, 1/16 and so on up to 15/16, then starts over. The values stay below 1, a test can
  // foresee each draw, and the counter tells how many were made.
  double random() override { return (randomDraws++ % 16) / 16.0; }
  DateTime now() override { return {}; }
  int desktopWidth() override { return 1024; }
  int desktopHeight() override { return 768; }
  void screenChanged(FormId, ScreenEvent, Screen&) override {}
  // This screen plays no music, a few effects, and warns of nothing.
  Sound& sound() override { return *this; }
  void playLoop(FormId, const std::string& file) override { ADD_FAILURE() << "music " << file; }
  void playEffect(const std::string& file) override { effects.push_back(file); }
  std::vector<std::string> effects;
  void warn(const std::string& text) override { ADD_FAILURE() << "warning " << text; }
  void quit() override {}
  FileUpdate updateFile(const std::string& name, std::size_t, const FileChange&) override {
    ADD_FAILURE() << "file " << name;
    return FileUpdate::Failed;
  }
};

using testing::FakeFlow;

// The intro on a virtual clock that keeps the hosts' timing rule (the shared TimerClock).
class IntroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    intro = std::make_unique<IntroScreen>(ScreenContext{host, flow});
    // The timers join the clock before load() runs; the sync that follows shows the clock the
    // state in which load() left them.
    for (Timer* t : intro->timers()) clock.add(t, now);
    intro->load();
    clock.sync(now);
  }

  // Runs ticks up to `until`; `after` sees the state after each tick, with its timer and instant.
  void runUntil(std::int64_t until, const std::function<void(const Timer&, std::int64_t)>& after = {}) {
    std::int64_t due = 0;
    // Timers due up to `until` come one by one with their instants. The sync after each tick is
    // needed because a tick may stop its own timer, start another or change an interval.
    while (Timer* t = clock.takeDue(until, due)) {
      now = due;
      t->tick();
      clock.sync(now);
      if (after) after(*t, now);
    }
    // The time moves on to `until` even when the last tick came earlier, so a later run counted
    // from `now` starts there.
    now = until;
  }
  // Stops right after the tick that makes `done` true and leaves `now` at that tick. The condition
  // is asked before the first tick as well, so if it holds already nothing runs. The limit is an
  // instant on the clock, not a duration.
  void runUntil(const std::function<bool()>& done, std::int64_t limit = 60000) {
    std::int64_t due = 0;
    while (!done()) {
      Timer* t = clock.takeDue(limit, due);
      // A fatal assertion leaves only this helper; the calling test goes on with the state reached
      // so far.
      ASSERT_NE(t, nullptr) << "the intro stopped before the condition held";
      now = due;
      t->tick();
      clock.sync(now);
    }
  }
  const Control& control(const char* name) { return *intro->findControl(name); }
  int cartoonInterval() { return intro->findTimer("antmr")->interval(); }

  // Declared before the intro that is built on them, so that destruction, which runs in reverse,
  // takes the intro first.
  IntroHost host;
  FakeFlow flow;
  TimerClock clock;
  std::int64_t now = 0;
  std::unique_ptr<IntroScreen> intro;
};

// Where each scene begins and the tick interval it runs at, counted by hand: 216 credit ticks of
// 16 ms; 59 dash steps and the arrival at 50 ms, then one second; 7 flashes; 56 swing ticks for a
// mark of 287.17 (the title box is 146.67 wide); 37 hero hops and 32 villain hops of two ticks,
// then one tick; 6 + 6 + 7 ticks at 500 ms; 40 ticks at 300 ms.
TEST_F(IntroTest, ScenesBeginAtTheirTicks) {
  struct Boundary {
    int scene;
    std::int64_t at;
    int interval;
  };
  const std::vector<Boundary> expected{
      {0, 3456, 50},   {1, 7456, 100},  {2, 8156, 100},  {3, 13756, 100},
      {4, 27656, 500}, {5, 30656, 500}, {6, 33656, 500}, {7, 37156, 300},
  };
  std::vector<Boundary> seen;
  int lastScene = -1;
  std::int64_t handOverAt = -1;
  runUntil(60000, [&](const Timer&, std::int64_t t) {
    // introScene is read only once introStarted is 1, so scene 0 is recorded when the credits end
    // and not at the first tick.
    if (intro->introStarted == 1 && intro->introScene != lastScene) {
      lastScene = intro->introScene;
      seen.push_back({lastScene, t, cartoonInterval()});
    }
    if (handOverAt < 0 && !flow.handOvers.empty()) handOverAt = t;
  });
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("scene " + std::to_string(expected[i].scene));
    EXPECT_EQ(seen[i].scene, expected[i].scene);
    EXPECT_EQ(seen[i].at, expected[i].at);
    EXPECT_EQ(seen[i].interval, expected[i].interval);
  }
  // The finale begins at 37156 and takes 40 ticks of 300 ms: 37156 + 12000 = 49156.
  EXPECT_EQ(handOverAt, 49156);
  EXPECT_EQ(flow.handOvers, std::vector<HandOver>{HandOver::IntroEnded});
  // One draw for each of the six coloured flashes; the seventh shows the title and draws none.
  EXPECT_EQ(host.randomDraws, 6);
  EXPECT_TRUE(host.dialogs.empty());
}

// The cartoon's comic hits, each once, on the tick that shows it: the dash starting as the
// credits end, the first flash, the title coming to rest, the creature's first rise.
TEST_F(IntroTest, ComicHitsPlayOnceEachOnTheirTicks) {
  struct Hit {
    std::string effect;
    std::int64_t at;
  };
  std::vector<Hit> heard;
  // The list catches up with the host's effects after each tick, so an effect gets the instant of
  // the tick that played it. An effect played twice makes the list too long for the size check
  // below.
  runUntil(60000, [&](const Timer&, std::int64_t t) {
    while (heard.size() < host.effects.size()) heard.push_back({host.effects[heard.size()], t});
  });
  // The flash and the rise come one interval into their scenes: 7456 + 100 = 7556 and 37156 + 300
  // = 37456. The other two sound on the very tick that opens scene 0 and scene 3.
  const std::vector<Hit> expected{{effects::kIntroDash, 3456},
                                  {effects::kIntroFlash, 7556},
                                  {effects::kIntroTitle, 13756},
                                  {effects::kIntroRise, 37456}};
  ASSERT_EQ(heard.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(heard[i].effect, expected[i].effect) << i;
    EXPECT_EQ(heard[i].at, expected[i].at) << heard[i].effect;
  }
}

// Each credit tick adds 7 to the brightness, while the label shows the value from before the
// addition: after tick 2 the brightness is 14 and the grey is 7. The thirty-sixth tick does not go
// on to 252; it moves to the next phase, sets the brightness back to 0 and puts up the new text in
// black.
TEST_F(IntroTest, CreditsFadeEachTextOverThirtySixTicks) {
  struct Sample {
    int tick, phase, brightness;
    Color shown;
    const char* text;
  };
  const std::vector<Sample> samples{
      {1, 0, 7, {0, 0, 0}, "토롱오목(타타루기편)"},
      {2, 0, 14, {7, 7, 7}, "토롱오목(타타루기편)"},
      {35, 0, 245, {238, 238, 238}, "토롱오목(타타루기편)"},
      {36, 1, 0, {0, 0, 0}, "제작: 도토리"},
      {37, 1, 7, {0, 0, 0}, "제작: 도토리"},
      {72, 2, 0, {0, 0, 0}, "아이디: dotori77"},
      {108, 3, 0, {0, 0, 0}, "또 하나의 아이디: dotoree"},
      {144, 4, 0, {0, 0, 0}, "이 게임은.......?"},
      {180, 5, 0, {0, 0, 0}, "슈퍼울트라초강력서스펜스애로어드벤쳐시뮬레이션게임"},
      {215, 5, 245, {238, 238, 238}, "슈퍼울트라초강력서스펜스애로어드벤쳐시뮬레이션게임"},
  };
  int tick = 0;
  std::size_t next = 0;
  // Stops one millisecond short of the last credit tick at 216 * 16 = 3456, so the state just
  // before the cartoon can be checked; the second run then steps over that tick.
  runUntil(216 * 16 - 1, [&](const Timer& timer, std::int64_t) {
    if (timer.name() != "Timer1") return;
    ++tick;
    // The samples are in tick order and one index walks along them. A sample whose tick is missed
    // holds the index back, which the check of `next` after the run shows.
    if (next == samples.size() || samples[next].tick != tick) return;
    const Sample& s = samples[next++];
    SCOPED_TRACE("credit tick " + std::to_string(tick));
    EXPECT_EQ(intro->creditPhase, s.phase);
    EXPECT_EQ(intro->creditBrightness, s.brightness);
    EXPECT_EQ(control("jelb(0)").foreground, s.shown);
    EXPECT_EQ(control("jelb(0)").text, s.text);
    // Centred in the window.
    EXPECT_DOUBLE_EQ(control("jelb(0)").left * 2 + control("jelb(0)").width, IntroScreen::kWidth);
    // Twice the offset plus the size equals the window's size exactly when both margins are equal.
    EXPECT_DOUBLE_EQ(control("jelb(0)").top * 2 + control("jelb(0)").height, IntroScreen::kHeight);
  });
  EXPECT_EQ(next, samples.size());
  EXPECT_EQ(intro->introStarted, 0);
  EXPECT_EQ(control("jelb(0)").font.pointSize, 15);
  runUntil(216 * 16);
  EXPECT_EQ(intro->introStarted, 1);
  EXPECT_FALSE(control("jelb(0)").visible);
  EXPECT_TRUE(control("sani").visible);
  EXPECT_TRUE(control("bimg").visible);
  EXPECT_FALSE(intro->findTimer("Timer1")->enabled());
  // The label is hidden here but is used again for the title, in the larger font.
  EXPECT_EQ(control("jelb(0)").font.pointSize, 20);
}

// The two ID lines of the credits name the author as the About box does.
TEST_F(IntroTest, CreditIdsAreTheAboutBoxIds) {
  std::vector<std::string> ids;
  std::string last;
  runUntil(216 * 16 - 1, [&](const Timer& timer, std::int64_t) {
    if (timer.name() != "Timer1" || control("jelb(0)").text == last) return;
    last = control("jelb(0)").text;
    const std::size_t colon = last.find(": ");
    // The maker's line has a colon too, so the word for ID is looked for as well. The ID starts
    // two places on, past the colon and the blank.
    if (last.find("아이디") != std::string::npos && colon != std::string::npos)
      ids.push_back(last.substr(colon + 2));
  });
  ASSERT_EQ(ids.size(), 2u);
  const std::string about = aboutText();
  // The carriage return is part of the search, so an ID that is merely the beginning of a longer
  // one in the box does not pass.
  for (const std::string& id : ids) EXPECT_NE(about.find("ID: " + id + "\r"), std::string::npos) << id;
}

// Positions follow from the number of steps: the dash moves 59 times by 10/3, so 328 becomes about
// 131.33, and the hero hops 37 times by 20/3 to about 246.67. Thirds have no exact binary form and
// repeated sums round, hence the tolerance.
TEST_F(IntroTest, ThePicturesMoveInThirdsOfAPixel) {
  runUntil([&] { return intro->introScene == 1; });
  EXPECT_NEAR(control("sani").left, 328 - 59 * 10.0 / 3, 1e-9);
  EXPECT_NEAR(control("sani").width, 32 + 59 * 2.0 / 3, 1e-9);
  runUntil([&] { return intro->introScene == 4; });
  EXPECT_NEAR(control("ani").left, 37 * 20.0 / 3, 1e-9);
  EXPECT_NEAR(control("jani").left, 690 - 32 * 20.0 / 3, 1e-9);
  EXPECT_NEAR(control("ani").top, 640.0 / 3, 1e-9);
  EXPECT_NEAR(control("jani").top, 640.0 / 3, 1e-9);
  runUntil([&] { return intro->introScene == 5; });
  EXPECT_NEAR(control("ani").width, 32 + 50.0 / 3, 1e-9);
  EXPECT_NEAR(control("glb").top, 640.0 / 3 - 60, 1e-9);
  EXPECT_NEAR(control("glb").left, control("ani").left - control("glb").width / 3, 1e-9);
  runUntil([&] { return intro->introScene == 7; });
  EXPECT_EQ(control("ani").width, 32);
  EXPECT_FALSE(control("ani").stretch);
  EXPECT_NEAR(control("glb").left * 2 + control("glb").width, IntroScreen::kWidth, 1e-9);
  EXPECT_NEAR(control("glb").top, 600.0 / 3, 1e-9);
  // 380/3 is 19 steps of 20/3. The same height one tick later shows that the creature has stopped
  // rising.
  runUntil([&] { return intro->sceneTicks == 19; });
  EXPECT_NEAR(control("mani").top, 366 - 380.0 / 3, 1e-9);
  EXPECT_EQ(control("mani").left, 360.5);
  runUntil([&] { return intro->sceneTicks == 20; });
  EXPECT_NEAR(control("mani").top, 366 - 380.0 / 3, 1e-9);
}

// The finale's frames by tick: the pair starts on its second pose (the step still counts the
// pause), the creature's frames start one tick after the cheer.
TEST_F(IntroTest, FinaleFramesByTick) {
  struct Frame {
    int tick;
    const char *hero, *villain, *creature, *speech;
  };
  // The ticks must rise from row to row, as the run cannot go back. The pair shows its second pose
  // on odd ticks, and from tick 13 the creature's frame is (tick - 13) % 5, so tick 39 gives 26 %
  // 5 = 1.
  const std::vector<Frame> frames{
      {1, "jap2.ico", "by.ico", "intro_mani.ico", "이제 그마안~"},
      {2, "jap1.ico", "bx.ico", "intro_mani.ico", "이제 그마안~"},
      {12, "jap1.ico", "bx.ico", "intro_mani.ico", "아이 조아조아 --;"},
      {13, "jap2.ico", "by.ico", "mani0.ico", "아이 조아조아 --;"},
      {17, "jap2.ico", "by.ico", "mani4.ico", "아이 조아조아 --;"},
      {18, "jap1.ico", "bx.ico", "mani0.ico", "아이 조아조아 --;"},
      {39, "jap2.ico", "by.ico", "mani1.ico", "아이 조아조아 --;"},
  };
  runUntil([&] { return intro->introScene == 7; });
  for (const Frame& f : frames) {
    runUntil([&] { return intro->sceneTicks == f.tick; });
    SCOPED_TRACE("finale tick " + std::to_string(f.tick));
    EXPECT_EQ(control("ani").picture, f.hero);
    EXPECT_EQ(control("jani").picture, f.villain);
    EXPECT_EQ(control("mani").picture, f.creature);
    EXPECT_EQ(control("glb").text, f.speech);
  }
  EXPECT_TRUE(flow.handOvers.empty());
}

TEST_F(IntroTest, FlashesDrawSixColoursThenTheTitle) {
  std::vector<Color> backgrounds;
  runUntil([&] { return intro->introScene == 1; });
  // The condition doubles as a recorder: it is asked once before the first flash and once after
  // each of the seven ticks, which gives eight entries. Entry 0 is the background from before the
  // flashes and is not compared.
  runUntil(
      [&] {
        backgrounds.push_back(intro->window.background);
        return intro->introScene == 2;
      },
      60000);
  // The host draws 0/16, 1/16 ... so the colours run through the palette in order.
  ASSERT_EQ(backgrounds.size(), 8u);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(backgrounds[k], consoleColor(k - 1)) << "flash " << k;
  EXPECT_EQ(backgrounds[7], consoleColor(0));
  EXPECT_EQ(control("jelb(0)").text, "토롱 오목");
  EXPECT_EQ(control("jelb(0)").foreground, (Color{0, 255, 255}));
  // The title starts at the left edge; the ticks of scene 2 then swing it to its place.
  EXPECT_EQ(control("jelb(0)").left, 0);
}

// One key press a second into the credits: the replies lying ready, the boxes that must have been
// shown and whether the intro hands over right away.
struct EscapeCase {
  const char* name;
  int key;
  std::deque<Answer> answers;
  std::vector<std::string> dialogs;
  bool handsOver;
};

class IntroEscapeTest : public IntroTest, public ::testing::WithParamInterface<EscapeCase> {};

// Written in the form in which message() records a box: title, slash, text.
const std::string kAsk = "흐흠..보는게 신상에 좋은데-_- / 안 보실건가요?";
const std::string kFarewell = "칼로 찌른다 / 밤 늦게 다니지 마시죠..뒤에서 누가칼로...";

TEST_P(IntroEscapeTest, OnlyEscapeAsksAndOnlyYesLeaves) {
  const EscapeCase& c = GetParam();
  host.answers = c.answers;
  runUntil(1000);
  // At 1000 ms 62 credit ticks have run, 26 of them on the second text, so the brightness is 26 *
  // 7 = 182, in the middle of a fade.
  const int brightness = intro->creditBrightness;
  intro->keyDown(c.key);
  EXPECT_EQ(host.dialogs, c.dialogs);
  EXPECT_EQ(flow.handOvers.size(), c.handsOver ? 1u : 0u);
  EXPECT_EQ(intro->creditBrightness, brightness);  // nothing else moved
  // Runs past the intro's own end at 49156. There is one hand-over in all, either from the key or
  // from the finale.
  runUntil(60000);
  EXPECT_EQ(flow.handOvers, std::vector<HandOver>{HandOver::IntroEnded});
  if (c.handsOver) {
    // The credits end at 3456, so introStarted would be 1 by now had the timers gone on.
    EXPECT_EQ(intro->introStarted, 0) << "the timers stopped with the hand-over";
  }
}

// Yes is scripted for the other keys too, so a question asked by mistake would also hand over. The
// names become part of the test names and must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Keys, IntroEscapeTest,
    ::testing::Values(EscapeCase{"EscapeYes", 27, {Answer::Yes}, {kAsk, kFarewell}, true},
                      EscapeCase{"EscapeNo", 27, {Answer::No}, {kAsk}, false},
                      EscapeCase{"Enter", 13, {Answer::Yes}, {}, false},
                      EscapeCase{"Space", 32, {Answer::Yes}, {}, false},
                      EscapeCase{"A", 65, {Answer::Yes}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntroTest, AKeyAfterTheHandOverAsksNothing) {
  runUntil(60000);
  ASSERT_EQ(flow.handOvers.size(), 1u);
  // A Yes lies ready, so a question asked now would show both as a box and as a second hand-over.
  host.answers = {Answer::Yes};
  intro->keyDown(IntroScreen::kEscape);
  EXPECT_TRUE(host.dialogs.empty());
  EXPECT_EQ(flow.handOvers.size(), 1u);
}

TEST_F(IntroTest, EscapeWhileTheBoxIsOpenIsIgnored) {
  // Two replies are queued so that a nested question, were it asked, would also get its Yes and
  // show up in the dialogs.
  host.answers = {Answer::Yes, Answer::Yes};
  host.duringDialog = [this] {
    host.duringDialog = nullptr;
    intro->keyDown(IntroScreen::kEscape);
  };
  intro->keyDown(IntroScreen::kEscape);
  EXPECT_EQ(host.dialogs, (std::vector<std::string>{kAsk, kFarewell}));
  EXPECT_EQ(flow.handOvers, std::vector<HandOver>{HandOver::IntroEnded});
}

TEST_F(IntroTest, EscapeYesInTheLastTickHandsOverOnce) {
  runUntil([&] { return intro->sceneTicks == 39; });
  host.answers = {Answer::Yes};
  intro->keyDown(IntroScreen::kEscape);
  EXPECT_EQ(flow.handOvers.size(), 1u);
  // The fortieth tick would hand over by itself. Five seconds later the count still stands at 39,
  // so that tick did not come.
  runUntil(now + 5000);
  EXPECT_EQ(intro->sceneTicks, 39);
  EXPECT_EQ(flow.handOvers.size(), 1u);
}

// A state the intro never reaches on its own, put in at some point of the run: the next ticks
// neither index outside a table nor overflow, and the intro goes on from the nearest sound state.
struct CraftedCase {
  const char* name;
  std::function<bool(const IntroScreen&)> reached;  // when to put the state in
  std::function<void(IntroScreen&)> craft;
  // Mostly the length of one tick at that point, so the check sees what the first tick made of the
  // crafted value.
  std::int64_t runMs;
  std::function<void(const IntroScreen&, const FakeFlow&)> check;
};

class IntroCraftedTest : public IntroTest, public ::testing::WithParamInterface<CraftedCase> {};

TEST_P(IntroCraftedTest, GoesOnWithoutIndexingOrOverflowing) {
  const CraftedCase& c = GetParam();
  runUntil([&] { return c.reached(*intro); });
  c.craft(*intro);
  runUntil(now + c.runMs);
  c.check(*intro, flow);
}

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

// Holds before any tick, so the state goes in straight after load().
bool atStart(const IntroScreen&) {
  return true;
}
std::function<bool(const IntroScreen&)> inScene(int scene) {
  // introStarted is asked too, so that scene 0 means the dash and not the credits before it.
  return [scene](const IntroScreen& s) { return s.introStarted == 1 && s.introScene == scene; };
}
const Control& controlOf(const IntroScreen& s, const char* name) {
  return *s.findControl(name);
}

INSTANTIATE_TEST_SUITE_P(
    States, IntroCraftedTest,
    ::testing::Values(
        CraftedCase{"CreditPhasePastTheLast", atStart, [](IntroScreen& s) { s.creditPhase = 13; }, 1000,
                    [](const IntroScreen& s, const FakeFlow&) { EXPECT_EQ(s.introStarted, 1); }},
        CraftedCase{"CreditPhaseBeforeTheFirst", atStart, [](IntroScreen& s) { s.creditPhase = kLeast; }, 700,
                    [](const IntroScreen& s, const FakeFlow&) {
                      // 700 ms are 43 ticks, more than the 36 of one fade, and an ordinary run
                      // would be in phase 1 by now. A fade begun below the first phase therefore
                      // leads to phase 0.
                      EXPECT_EQ(s.creditPhase, 0);
                      EXPECT_EQ(controlOf(s, "jelb(0)").text, "토롱오목(타타루기편)");
                    }},
        CraftedCase{"BrightnessAtTheLargest", atStart, [](IntroScreen& s) { s.creditBrightness = kMost; }, 16,
                    [](const IntroScreen& s, const FakeFlow&) {
                      // A brightness past the end counts as a finished fade: the next phase
                      // begins, in black.
                      EXPECT_EQ(s.creditBrightness, 0);
                      EXPECT_EQ(s.creditPhase, 1);
                    }},
        CraftedCase{"BrightnessBelowBlack", atStart, [](IntroScreen& s) { s.creditBrightness = kLeast; }, 16,
                    [](const IntroScreen& s, const FakeFlow&) {
                      EXPECT_EQ(controlOf(s, "jelb(0)").foreground, (Color{0, 0, 0}));
                    }},
        CraftedCase{"DashStepOutsideTheTwoFrames", inScene(0), [](IntroScreen& s) { s.introStep = kLeast; },
                    50,
                    [](const IntroScreen& s, const FakeFlow&) {
                      EXPECT_EQ(controlOf(s, "sani").picture, "jap1.ico");
                      // The step comes out as 1, as if the tick had started from 0, instead of
                      // counting on from kLeast.
                      EXPECT_EQ(s.introStep, 1);
                    }},
        CraftedCase{"FlashCountAtTheLargest", inScene(1), [](IntroScreen& s) { s.introStep = kMost; }, 100,
                    [](const IntroScreen& s, const FakeFlow&) { EXPECT_EQ(s.introScene, 2); }},
        CraftedCase{"PauseCountPastItsEnd", inScene(6), [](IntroScreen& s) { s.introStep = kMost; }, 500,
                    [](const IntroScreen& s, const FakeFlow&) { EXPECT_EQ(s.introScene, 7); }},
        CraftedCase{"FinaleTicksAtTheLargest", inScene(7), [](IntroScreen& s) { s.sceneTicks = kMost; }, 300,
                    [](const IntroScreen&, const FakeFlow& f) {
                      EXPECT_EQ(f.handOvers, std::vector<HandOver>{HandOver::IntroEnded});
                    }},
        CraftedCase{"CreatureFrameBelowTheFirst", [](const IntroScreen& s) { return s.sceneTicks == 13; },
                    [](IntroScreen& s) { s.maniFrame = kLeast; }, 300,
                    [](const IntroScreen& s, const FakeFlow&) {
                      EXPECT_EQ(controlOf(s, "mani").picture, "mani2.ico");  // kLeast % 5 is -3
                      // The remainder -3 is brought into range as -3 + 5 = 2, and the counter goes
                      // on from there.
                      EXPECT_EQ(s.maniFrame, 3);
                    }},
        CraftedCase{"CreatureFrameAtTheLargest", [](const IntroScreen& s) { return s.sceneTicks == 13; },
                    [](IntroScreen& s) { s.maniFrame = kMost; }, 300,
                    [](const IntroScreen& s, const FakeFlow&) {
                      // 2147483647 % 5 is 2, and the counter goes on from that remainder as 3;
                      // adding one to kMost itself would overflow.
                      EXPECT_EQ(controlOf(s, "mani").picture, "mani2.ico");
                      EXPECT_EQ(s.maniFrame, 3);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// A Hangul syllable counts as one em, a blank or a punctuation mark as half: four syllables and a
// blank make 4.5, nine syllables and two brackets make 10.
TEST(LabelFit, WideCharactersTakeAnEmAndNarrowOnesHalf) {
  struct Case {
    const char* text;
    double ems;
  };
  for (const Case& c : {Case{"", 0}, Case{"토롱 오목", 4.5}, Case{"제작: 도토리", 6}, Case{"--;", 1.5},
                        Case{"토롱오목(타타루기편)", 10}})
    EXPECT_DOUBLE_EQ(textEms(c.text), c.ems) << c.text;
  Control label{.text = "토롱 오목", .font = {"궁서", 20, false}};
  fitLabelToText(label);
  // The label is one em wider than its text, 4.5 + 1 = 5.5. At 96 pixels to the inch an em of 20
  // points is 80/3 pixels, so the width is 146.67, the title box of the scene timing above.
  EXPECT_NEAR(label.width, 5.5 * 80.0 / 3, 1e-9);
  EXPECT_NEAR(label.height, 1.25 * 80.0 / 3, 1e-9);
}

}  // namespace
}  // namespace omok
