/*
 * Drives a whole StoryScreen through its timer, keys and clicks, with the platform and the
 * surrounding program replaced by fakes. The fixture makes and loads a screen; the tests tick its
 * first timer by hand, so they need not wait for its interval, and read the results through
 * query() or the screen's controls. The fake flow supplies the chapter index and records
 * hand-overs, while the fake host answers dialog boxes from queues and notes a request to quit.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "host/Flow.h"
#include "host/Host.h"
#include "story/StoryScreen.h"
#include "support/FakeFlow.h"

namespace omok {
namespace {

// Stands for both the platform and its sound, so sound() can return the host itself. Music,
// effects, warnings and file updates are reported as failures, but ADD_FAILURE does not stop the
// test, so updateFile still has to return a result.
class FakeHost : public Host, public Sound {
 public:
  std::deque<Answer> buttons;
  std::deque<std::optional<std::string>> typed;
  std::vector<std::string> dialogs;
  bool quitCalled = false;
  DateTime clock{2024, 3, 5, 7, 8};

  Answer message(const std::string& title, const std::string& text, Buttons kind) override {
    dialogs.push_back(title + " / " + text);
    // A box with only OK never uses up a queued answer; a Yes/No box takes the front one, or No
    // when the queue is empty.
    if (kind == Buttons::Ok || buttons.empty()) return kind == Buttons::Ok ? Answer::Ok : Answer::No;
    const Answer a = buttons.front();
    buttons.pop_front();
    return a;
  }
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override {
    dialogs.push_back(title + " / " + prompt + " / " + defaultText);
    // nullopt means a cancelled box, so an empty queue cancels every further one.
    if (typed.empty()) return std::nullopt;
    auto a = typed.front();
    typed.pop_front();
    return a;
  }
  double random() override { return 0; }
  DateTime now() override { return clock; }
  int desktopWidth() override { return 1024; }
  int desktopHeight() override { return 768; }
  void screenChanged(FormId, ScreenEvent, Screen&) override {}
  // This screen plays nothing and warns of nothing.
  Sound& sound() override { return *this; }
  void playLoop(FormId, const std::string& file) override { ADD_FAILURE() << "music " << file; }
  void playEffect(const std::string& file) override { ADD_FAILURE() << "effect " << file; }
  void warn(const std::string& text) override { ADD_FAILURE() << "warning " << text; }
  void quit() override { quitCalled = true; }
  FileUpdate updateFile(const std::string& name, std::size_t, const FileChange&) override {
    ADD_FAILURE() << "file " << name;
    return FileUpdate::Failed;
  }
};

using testing::FakeFlow;

class StoryScreenTest : public ::testing::Test {
 protected:
  // Also called directly by a test that needs a fresh screen for each case. Host and flow are not
  // renewed, so what they recorded carries over.
  void SetUp() override {
    screen = std::make_unique<StoryScreen>(ScreenContext{host, flow});
    screen->load();
  }
  // A query without a value gives "?", so a wrong name shows up as a failed comparison rather than
  // an exception.
  std::string q(std::string_view name) const { return screen->query(name).value_or("?"); }
  Timer& timer() const { return *screen->timers().at(0); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) timer().tick();
  }
  // Ticks until the story pauses; false when it does not within `limit` ticks.
  bool toPause(int limit = 2000) {
    // Ticks before it looks, so on a screen that is already paused it returns true after one more
    // paused tick; to reach the next pause, advance first. Quitting is checked before each tick,
    // so the timer is not ticked again after it.
    for (int i = 0; i < limit; ++i) {
      if (host.quitCalled) return false;
      timer().tick();
      if (q("waitingForKey") == "1") return true;
    }
    return false;
  }

  FakeHost host;
  FakeFlow flow;
  // Declared last so that it is destroyed before the host and flow it was given.
  std::unique_ptr<StoryScreen> screen;
};

// The dial-up box offers the number from the settings the screen was made with.
TEST(StoryScreenSettings, TheDialUpBoxOffersTheNumberFromTheSettings) {
  FakeHost host;
  FakeFlow flow;
  flow.chapter = 0;
  // Answers are taken from the front: the first input box is cancelled, the second gets the text,
  // and later ones find the queue empty and are cancelled.
  host.typed = {std::nullopt, "토롱오목!"};  // the quiz, answered right
  StoryScreen screen(ScreenContext{host, flow, Settings{.accessNumber = "13579"}});
  screen.load();
  Timer& timer = *screen.timers().at(0);
  const auto offered = [&] {
    // The host writes an input box down as title / prompt / default, so the title is the prefix
    // and the offered number comes last.
    for (const std::string& d : host.dialogs)
      if (d.starts_with("통신접속 / ")) return d;
    return std::string();
  };
  // The limit keeps a story that never reaches the box from looping forever; Space (32) passes
  // each pause on the way.
  for (int i = 0; i < 20000 && offered().empty() && !host.quitCalled; ++i) {
    timer.tick();
    if (screen.query("waitingForKey") == "1") screen.keyDown(32);
  }
  EXPECT_EQ(offered(), "통신접속 / 접속할 전화번호를 입력하세요 / 13579");
}

TEST_F(StoryScreenTest, WindowControlsAndTimer) {
  EXPECT_EQ(screen->id(), FormId::Story);
  EXPECT_EQ(screen->window.title, "오프닝");
  EXPECT_EQ(screen->window.width, 637);
  EXPECT_EQ(screen->window.height, 479);
  EXPECT_TRUE(screen->window.closeBox);
  EXPECT_FALSE(screen->window.frameless);
  EXPECT_EQ(screen->window.background, (Color{0, 0, 0}));
  // Integer division drops the half pixel: 387 / 2 gives 193 and 289 / 2 gives 144.
  EXPECT_EQ(screen->window.left, (1024 - 637) / 2);
  EXPECT_EQ(screen->window.top, (768 - 479) / 2);

  const Control& terminal = *screen->findControl("baelb");
  EXPECT_EQ(terminal.kind, ControlKind::Label);
  EXPECT_EQ(terminal.left, 32);
  EXPECT_EQ(terminal.top, 24);
  EXPECT_EQ(terminal.foreground, (Color{255, 255, 255}));
  EXPECT_EQ(terminal.background, (Color{0, 0, 0}));
  EXPECT_FALSE(terminal.transparent);
  EXPECT_EQ(terminal.font.family, "굴림");
  EXPECT_EQ(terminal.font.pointSize, 20.25);
  EXPECT_TRUE(terminal.autoSize);
  EXPECT_EQ(terminal.align, Align::Left);

  const Control& portrait = *screen->findControl("E1jupic");
  EXPECT_EQ(portrait.kind, ControlKind::Picture);
  EXPECT_EQ(portrait.left, 40);
  EXPECT_EQ(portrait.top, 400);
  EXPECT_TRUE(portrait.clickable);  // a click on it must not reach the background

  const Control& dialogue = *screen->findControl("E1DaeLbl");
  EXPECT_EQ(dialogue.kind, ControlKind::Label);
  EXPECT_EQ(dialogue.left, 112);
  EXPECT_EQ(dialogue.top, 383);
  EXPECT_EQ(dialogue.foreground, (Color{255, 255, 255}));
  EXPECT_TRUE(dialogue.transparent);
  EXPECT_EQ(dialogue.font.family, "굴림체");
  EXPECT_EQ(dialogue.font.pointSize, 14.25);
  EXPECT_TRUE(dialogue.font.bold);
  EXPECT_TRUE(dialogue.autoSize);

  EXPECT_FALSE(screen->findControl("bpic")->visible);
  ASSERT_EQ(screen->timers().size(), 1u);
  EXPECT_EQ(timer().name(), "E1Tmr");
  EXPECT_EQ(timer().interval(), 100);
  EXPECT_TRUE(timer().enabled());
}

TEST_F(StoryScreenTest, CreationResetsTheQueries) {
  // Text values come back in double quotes and numbers bare, so an empty text is a pair of quotes.
  for (auto [name, value] : {std::pair{"readPos", "0"},
                             {"waitingForKey", "0"},
                             {"chapterEnded", "0"},
                             {"face", "-1"},
                             {"pointer", "\"default\""},
                             {"E1Tmr.interval", "100"},
                             {"E1DaeLbl.text", "\"\""},
                             {"baelb.text", "\"\""},
                             {"baelb.color", "255,255,255"},
                             {"baelb.fontSize", "20.25"},
                             {"E1jupic.picture", "\"\""}})
    EXPECT_EQ(q(name), value) << name;
}

TEST_F(StoryScreenTest, EveryTickReadsTheChapterIndexAfresh) {
  flow.chapter = 2;  // "[지워](삭제)<x>하하 쉽군쉽군...z"
  ticks(4);
  EXPECT_EQ(q("baelb.text"), "\"\\r\"");
  EXPECT_EQ(q("E1jupic.picture"), "\"x.ico\"");
  EXPECT_EQ(q("E1DaeLbl.text"), "\"하\"");
  // Changing the chapter does not reset readPos. The four ticks read 4 + 4 + 3 + 1 = 12 characters
  // of chapter 2, so the next tick takes index 12 of chapter 5 and adds it to the dialogue already
  // shown.
  flow.chapter = 5;  // "(삭제)<x>쉬워...\r": its 13th character is the line break
  ticks(1);
  EXPECT_EQ(q("E1DaeLbl.text"), "\"하\\r\"");
  EXPECT_EQ(q("readPos"), "13");
}

TEST_F(StoryScreenTest, ChapterIndexesOutsideTheTableTypeNothing) {
  for (int k : {9, 10, 11, -1, 1000}) {
    flow.chapter = k;
    ticks(3);
    EXPECT_EQ(q("E1DaeLbl.text"), "\"\"") << k;
  }
}

TEST_F(StoryScreenTest, FacesAreCopiedFromTheNarratorStrip) {
  ticks(5);  // "\r<z><2z><3z>[오1]"
  EXPECT_EQ(q("E1jupic.picture"), "\"3z.ico\"");
  EXPECT_EQ(q("face"), "1");
  ASSERT_EQ(screen->surface.size(), 1u);
  const DrawOp& op = screen->surface[0];
  EXPECT_EQ(op.kind, DrawOp::Kind::Blit);
  EXPECT_EQ(op.picture, "narrator.bmp");
  // Faces are 95 pixels wide and lie side by side, so face n starts at 95 * n: 95 for face 1 and
  // 190 for face 2.
  EXPECT_EQ(op.srcX, 95);
  EXPECT_EQ(op.srcY, 0);
  EXPECT_EQ(op.width, 95);
  EXPECT_EQ(op.height, 95);
  EXPECT_EQ(op.x, 270);
  EXPECT_EQ(op.y, 120);
  ticks(1);
  EXPECT_EQ(q("face"), "2");
  EXPECT_EQ(screen->surface.size(), 1u);  // the old face is cleared first
  EXPECT_EQ(screen->surface[0].srcX, 190);
}

// Which inputs go on with the story: while typing they speed it up to 50 ms.
TEST_F(StoryScreenTest, SpaceAndClicksOnTheScreenOrItsLabelsAdvance) {
  struct Case {
    const char* what;
    void (*event)(StoryScreen&);
    bool advances;
  };
  const Case cases[] = {
      {"Space", [](StoryScreen& s) { s.keyDown(32); }, true},
      {"background", [](StoryScreen& s) { s.clickBackground(); }, true},
      {"baelb", [](StoryScreen& s) { s.click("baelb"); }, true},
      {"E1DaeLbl", [](StoryScreen& s) { s.click("E1DaeLbl"); }, true},
      {"E1jupic", [](StoryScreen& s) { s.click("E1jupic"); }, false},
      {"Enter", [](StoryScreen& s) { s.keyDown(13); }, false},
      {"A", [](StoryScreen& s) { s.keyDown(65); }, false},
  };
  for (const Case& c : cases) {
    // A fresh screen for each case, since the previous one was left at a pause or with a changed
    // interval.
    SetUp();
    ticks(1);
    c.event(*screen);
    EXPECT_EQ(q("E1Tmr.interval"), c.advances ? "50" : "100") << c.what;
    ASSERT_TRUE(toPause());
    const std::string shown = q("E1DaeLbl.text");
    // The same event again, now during a pause: an advancing one ends the pause and empties the
    // dialogue, any other must leave both as they were.
    c.event(*screen);
    EXPECT_EQ(q("waitingForKey"), c.advances ? "0" : "1") << c.what;
    EXPECT_EQ(q("E1DaeLbl.text"), c.advances ? "\"\"" : shown) << c.what;
    EXPECT_TRUE(flow.handOvers.empty()) << c.what;
  }
}

TEST_F(StoryScreenTest, ReleasingAnyKeyReturnsToNormalSpeed) {
  screen->keyDown(32);
  screen->keyUp(32);
  EXPECT_EQ(q("E1Tmr.interval"), "100");
  screen->keyDown(32);
  ASSERT_TRUE(toPause());
  EXPECT_EQ(q("E1Tmr.interval"), "500");
  const std::uint64_t restarts = timer().restarts();
  // A key that was never pressed down here, released during the pause: the interval drops from 500
  // to 100 and the timer restarts, but the pause itself stays.
  screen->keyUp(65);
  EXPECT_EQ(q("E1Tmr.interval"), "100");
  EXPECT_GT(timer().restarts(), restarts);
  EXPECT_EQ(q("waitingForKey"), "1");
  // The tick that began the pause set no picture, so these two show wait1 and then wait2.
  ticks(2);
  EXPECT_EQ(q("pointer"), "\"wait2.ico\"");
}

TEST_F(StoryScreenTest, AfterTheEndMarkerTheNextSpaceHandsOverToTheGame) {
  flow.chapter = 5;  // "(삭제)<x>쉬워...\r<y>시작하자-_-;;z"
  // This chapter has no i before its z, so the first pause reached is the end marker's.
  ASSERT_TRUE(toPause());
  EXPECT_EQ(q("chapterEnded"), "1");
  screen->click("E1jupic");
  EXPECT_TRUE(flow.handOvers.empty());
  screen->keyDown(32);
  EXPECT_EQ(flow.handOvers, std::vector<HandOver>{HandOver::StoryEnded});
}

TEST_F(StoryScreenTest, TheCloseBoxHandsOverToTheGameAtAnyTime) {
  ticks(3);
  screen->closeBox();
  EXPECT_EQ(flow.handOvers, std::vector<HandOver>{HandOver::StoryEnded});
}

TEST_F(StoryScreenTest, TheEndingChapterEndsTheProgram) {
  flow.chapter = 8;
  int pauses = 0;
  // toPause also gives false when its tick limit runs out, so the quit check after the loop tells
  // a real ending from a story that got stuck.
  while (toPause()) {
    ++pauses;
    screen->clickBackground();
  }
  EXPECT_TRUE(host.quitCalled);
  EXPECT_EQ(pauses, 19);  // "No", and the quiz cancelled
  EXPECT_TRUE(flow.handOvers.empty());
  EXPECT_EQ(q("baelb.text"), "\"\\r\"");
  EXPECT_EQ(q("baelb.color"), "0,0,0");
  EXPECT_EQ(q("baelb.fontSize"), "35");
  EXPECT_EQ(q("E1Tmr.interval"), "800");
  const Control& terminal = *screen->findControl("baelb");
  EXPECT_EQ(terminal.align, Align::Center);
  EXPECT_TRUE(terminal.transparent);
}

}  // namespace
}  // namespace omok
