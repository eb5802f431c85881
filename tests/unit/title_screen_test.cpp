/*
 * Runs the title screen on a fake host whose files, messages, music and writes can be looked at
 * afterwards. Showing the screen reads a play count from omoksave.dat, writes the next one back
 * and greets the player at low counts. Clicking start then leads to the story or the game, with a
 * yes/no question first while the count is below fifteen. So a test sets up the save file, and
 * whether the folder can be written, before it shows the screen, and queues an answer before it
 * clicks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/ScreenFlow.h"
#include "support/FakeHost.h"
#include "title/TitleScreen.h"

namespace omok {
namespace {

using testing::FakeHost;

const char* const kFirstGreeting = "옷 1번째 시군요^^\n재미있게 해주세욥^^\n1번 하고 지우지 마세욥-_-흑";

// The title screen opened as the end of the intro opens it, on a fake host.
class TitleScreenTest : public ::testing::Test {
 protected:
  // The file has to be in place before show(), which reads and rewrites it. Passing nullopt leaves
  // the host without a save file.
  void open(std::optional<std::string> counter) {
    if (counter) host.files["omoksave.dat"] = *counter;
    flow.show(FormId::Title);
    title = dynamic_cast<TitleScreen*>(flow.screen(FormId::Title));
    ASSERT_NE(title, nullptr);
  }
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> out;
    for (const auto& m : host.messages) out.push_back(m.text);
    return out;
  }
  // Returns a reference, so a missing timer has to throw; the exception then fails the running
  // test.
  Timer& iconTimer() {
    for (Timer* t : title->timers())
      if (t->name() == "Timer1") return *t;
    throw std::logic_error("no Timer1");
  }

  FakeHost host;
  // Declared after host because it is built on it: members are constructed in this order and
  // destroyed in reverse.
  ScreenFlow flow{host};
  TitleScreen* title = nullptr;
};

TEST_F(TitleScreenTest, ReadsAndRewritesTheCounterOnceAndGreets) {
  // The file's line is 65157542742, the count in decimal, then 4124, so count 9 is rewritten as
  // 65157542742104124 for 10. A missing, empty or unrecognised file reads as 1 and is written as
  // 2, while a damaged ending still yields its 14. A count too large for int reads as INT_MAX and
  // is written back as INT_MAX instead of overflowing. From 4 on there is no greeting.
  const struct {
    const char* what;
    std::optional<std::string> content;
    int count;
    std::string written;
    std::vector<std::string> greeting;
  } cases[] = {
      {"count 0", "6515754274204124\r\n", 0, "6515754274214124\r\n", {"0번째 입니다^^\n재미있게 해주세요^^"}},
      {"count 1", "6515754274214124\r\n", 1, "6515754274224124\r\n", {kFirstGreeting}},
      {"count 2",
       "6515754274224124\r\n",
       2,
       "6515754274234124\r\n",
       {"안 지우셨군요 휴^^.감동\n설마 2번 하시고 지우는건--"}},
      {"count 3",
       "6515754274234124\r\n",
       3,
       "6515754274244124\r\n",
       {"고마버요^.^\n자주 심심할때 해주셔요 호호-_-"}},
      {"count 4", "6515754274244124\r\n", 4, "6515754274254124\r\n", {}},
      {"count 9", "6515754274294124\r\n", 9, "65157542742104124\r\n", {}},
      {"count 10", "65157542742104124\r\n", 10, "65157542742114124\r\n", {}},
      {"count 14", "65157542742144124\r\n", 14, "65157542742154124\r\n", {}},
      {"count 15", "65157542742154124\r\n", 15, "65157542742164124\r\n", {}},
      {"damaged suffix", "6515754274214-_-!\r\njunk", 14, "65157542742154124\r\n", {}},
      {"empty file", "", 1, "6515754274224124\r\n", {kFirstGreeting}},
      {"garbage", "not a play counter at all\r\n", 1, "6515754274224124\r\n", {kFirstGreeting}},
      {"missing file", std::nullopt, 1, "6515754274224124\r\n", {kFirstGreeting}},
      {"huge count",
       "65157542742" + std::string(30, '9') + "4124\r\n",
       INT_MAX,
       "65157542742" + std::to_string(INT_MAX) + "4124\r\n",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost fresh;
    // The fixture's own host is reset, since messageTexts() reads that member; the new flow below
    // keeps the previous case's screens out of this one.
    host = fresh;
    ScreenFlow run{host};
    if (c.content) host.files["omoksave.dat"] = *c.content;
    run.show(FormId::Title);
    auto* screen = dynamic_cast<TitleScreen*>(run.screen(FormId::Title));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->playCount, c.count);
    EXPECT_EQ(host.files["omoksave.dat"], c.written);
    EXPECT_EQ(host.writes, 1);
    EXPECT_EQ(messageTexts(), c.greeting);
    for (const auto& m : host.messages) EXPECT_EQ(m.title, "");
    EXPECT_EQ(run.state(FormId::Title), ScreenState::Shown);
  }
}

TEST_F(TitleScreenTest, AFolderThatCannotBeWrittenWarnsOnceAndTheGameGoesOn) {
  host.writable = false;
  open("6515754274224124\r\n");
  EXPECT_EQ(title->playCount, 2);
  // The refused write still counts as one attempt, and it is not repeated.
  EXPECT_EQ(host.writes, 1);
  // One warning, through the host.
  EXPECT_EQ(host.warnings, std::vector<std::string>{"cannot write omoksave.dat; this start is not counted"});
  // The greeting for count 2 appears even though the new count could not be saved.
  EXPECT_EQ(messageTexts().size(), 1u);
  EXPECT_EQ(flow.state(FormId::Title), ScreenState::Shown);
  EXPECT_TRUE(iconTimer().enabled());
}

TEST_F(TitleScreenTest, OpensCentredWithItsMusicPictureAndStartLabel) {
  open("65157542742204124\r\n");
  EXPECT_EQ(title->window.width, 690);
  EXPECT_EQ(title->window.height, 339);
  EXPECT_EQ(title->window.title, "");
  EXPECT_FALSE(title->window.closeBox);
  // Integer division drops the half pixel: left is 334 / 2 = 167 and top is 429 / 2 = 214.
  EXPECT_EQ(title->window.left, (1024 - 690) / 2);
  EXPECT_EQ(title->window.top, (768 - 339) / 2);
  EXPECT_EQ(host.music, std::vector<std::string>{"moon.mid"});
  ASSERT_EQ(title->surface.size(), 1u);
  EXPECT_EQ(title->surface[0].picture, "title.bmp");
  EXPECT_EQ(title->query("Image1.picture"), "\"title_icon.ico\"");
  EXPECT_EQ(title->query("start.tooltip"), "\"여기를 클릭하면 게임을 시작합니다.\"");
  EXPECT_EQ(title->query("start.left"), "522");
  EXPECT_EQ(title->query("start.top"), "120");
  EXPECT_EQ(title->query("start.width"), "145");
  EXPECT_EQ(title->query("start.height"), "37");
  EXPECT_EQ(title->query("start.text"), "\"\"");
  EXPECT_EQ(title->query("Timer1.interval"), "500");
  EXPECT_EQ(title->query("Timer1.enabled"), "1");
  EXPECT_EQ(title->query("playCount"), "20");
  EXPECT_EQ(title->query("iconFrame"), "0");
}

TEST_F(TitleScreenTest, TheIconChangesOnEverySecondTick) {
  open("65157542742204124\r\n");
  // The state after each tick, starting from frame 0. The tick value flips between 1 and 0, and
  // picture and frame change when it becomes 1, on ticks 1, 3 and 5; ticks 2, 4 and 6 keep them.
  const struct {
    const char* picture;
    int frame, tick;
  } after[] = {
      {"by.ico", 1, 1}, {"by.ico", 1, 0}, {"bx.ico", 0, 1},
      {"bx.ico", 0, 0}, {"by.ico", 1, 1}, {"by.ico", 1, 0},
  };
  int n = 0;
  for (const auto& a : after) {
    iconTimer().tick();
    ++n;
    EXPECT_EQ(title->findControl("Image1")->picture, a.picture) << "tick " << n;
    EXPECT_EQ(title->iconFrame, a.frame) << "tick " << n;
    EXPECT_EQ(title->iconTick, a.tick) << "tick " << n;
  }
}

TEST_F(TitleScreenTest, TheStartAsksBelowFifteenAndHandsOver) {
  const struct {
    const char* what;
    const char* counter;
    std::optional<Answer> answer;
    bool asked;
    FormId shown;
  } cases[] = {
      {"yes at 0", "6515754274204124\r\n", Answer::Yes, true, FormId::Story},
      {"yes at 14", "65157542742144124\r\n", Answer::Yes, true, FormId::Story},
      {"no at 14", "65157542742144124\r\n", Answer::No, true, FormId::Game},
      {"no question at 15", "65157542742154124\r\n", std::nullopt, false, FormId::Game},
      {"no question at 999", "651575427429994124\r\n", std::nullopt, false, FormId::Game},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost fresh;
    host = fresh;
    ScreenFlow run{host};
    host.files["omoksave.dat"] = c.counter;
    run.show(FormId::Title);
    // Count 0 brings a greeting and count 14 brings none, so the question is looked for from this
    // index on.
    const std::size_t greetings = host.messages.size();
    host.answers.clear();
    if (c.answer) host.answers.push_back(*c.answer);
    run.screen(FormId::Title)->click("start");
    // The game screen's own start shows its mission after the question.
    int questions = 0;
    for (std::size_t i = greetings; i < host.messages.size(); ++i)
      if (host.messages[i].title == "오프닝") ++questions;
    EXPECT_EQ(questions, c.asked ? 1 : 0);
    if (c.asked) {
      // Fatal, because the next two lines index this message.
      ASSERT_GT(host.messages.size(), greetings);
      EXPECT_EQ(host.messages[greetings].title, "오프닝");
      EXPECT_EQ(host.messages[greetings].text, "스토리(오프닝)을 보실건가요?");
    }
    EXPECT_EQ(run.state(c.shown), ScreenState::Shown);
    // The destination not taken must be in state None: the game after Yes, the story after No or
    // without a question.
    EXPECT_EQ(run.state(c.shown == FormId::Story ? FormId::Game : FormId::Story), ScreenState::None);
    EXPECT_EQ(run.state(FormId::Title), ScreenState::None);
    EXPECT_EQ(run.storyChapter(), 0);
    // Counted once, at the start of the screen.
    EXPECT_EQ(host.writes, 1);
  }
}

}  // namespace
}  // namespace omok
