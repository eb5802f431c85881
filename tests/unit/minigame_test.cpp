/*
 * Checks the memory mini game at two levels: drawJump alone, fed with chosen or seeded draws, and
 * the whole screen, opened through ScreenFlow on a fake host. A round on the screen runs in a
 * fixed order: Command1 starts it, ticks of Timer1 make the jumps, a tick of Timer2 asks for one
 * icon's last cell, and a click on a cell answers. A right answer hides the screen and a wrong one
 * drops it. The tests tick the timers by hand, so random draws must be queued in host.randoms
 * before the step that uses them, and results are read from host.messages and the screen's fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "flow/ScreenFlow.h"
#include "host/BoxClearance.h"
#include "minigame/JumpDraw.h"
#include "minigame/MiniGameScreen.h"
#include "support/FakeHost.h"

namespace omok {
namespace {

using testing::FakeHost;

// One scripted run of drawJump: the draws in the order they are handed out, and the cell expected
// for each icon, indexed by icon.
struct JumpCase {
  std::vector<double> draws;
  std::array<int, 3> cells;
};

TEST(JumpDraw, ThreeDifferentCellsDrawnInIconOrder) {
  // With 18 cells a draw d lands on the whole part of 18 * d: 0.5 gives 9, 0.99 gives 17 (17.82),
  // 0.1 gives 1 (1.8). A taken cell costs one more draw for the same icon.
  const JumpCase cases[] = {
      {{0.0, 0.5, 0.99}, {0, 9, 17}},
      // Icon 1 lands on icon 0's cell twice before it gets its own.
      {{0.1, 0.1, 0.1, 0.2, 0.3}, {1, 3, 5}},
      // Icon 2 lands on icon 0's and icon 1's cells before its own.
      {{0.1, 0.2, 0.1, 0.2, 0.3}, {1, 3, 5}},
      // The largest draw below 1 stays on the last cell.
      {{0.9999999999999999, 0.0, 0.5}, {17, 0, 9}},
  };
  for (const JumpCase& c : cases) {
    std::size_t next = 0;
    // at() throws when drawJump asks for more draws than the row holds; the check on next catches
    // the opposite case, draws left over.
    const std::array<int, 3> cells = drawJump([&] { return c.draws.at(next++); });
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(next, c.draws.size()) << "every draw is used, none more";
  }
}

TEST(JumpDraw, CellsAlwaysDifferAndStayOnTheBoard) {
  // The fixed seed repeats the same run each time, so a failure can be reproduced.
  std::mt19937 engine(7);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::array<int, kMiniGameCells> seen{};
  for (int jump = 0; jump < 5000; ++jump) {
    const std::array<int, 3> cells = drawJump([&] { return uniform(engine); });
    for (int c : cells) {
      ASSERT_GE(c, 0);
      ASSERT_LT(c, kMiniGameCells);
      ++seen[static_cast<std::size_t>(c)];
    }
    ASSERT_NE(cells[0], cells[1]);
    ASSERT_NE(cells[0], cells[2]);
    ASSERT_NE(cells[1], cells[2]);
  }
  // 5000 jumps give 15000 cells over the board, so a cell still at zero means the mapping cannot
  // reach it, not bad luck.
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n > 0; }));
}

// A platform that may run a timer inside an open message box.
class ReentrantHost : public FakeHost {
 public:
  Answer message(const std::string& title, const std::string& text, Buttons buttons) override {
    if (duringMessage) {
      // The hook is taken out before it runs, so a message box opened from inside it does not run
      // it again. Each assignment to duringMessage therefore serves one box.
      auto hook = std::exchange(duringMessage, nullptr);
      hook(title);
    }
    // The box is recorded only after the hook has returned, so a hook does not yet find its own
    // box in messages.
    return FakeHost::message(title, text, buttons);
  }
  std::function<void(const std::string&)> duringMessage;
};

class MiniGameTest : public ::testing::Test {
 protected:
  // The mini game is opened from the Game screen, as the tests expect Game to be shown again
  // afterwards. Messages are cleared so that each test counts only its own boxes.
  MiniGameTest() {
    flow.show(FormId::Game);
    flow.handOver(HandOver::OpenMiniGame);
    game = dynamic_cast<MiniGameScreen*>(flow.screen(FormId::MiniGame));
    host.messages.clear();
  }

  Timer& timer(const char* name) {
    for (Timer* t : game->timers())
      if (t->name() == name) return *t;
    // Throwing ends the test with the missing name instead of handing back a reference to nothing.
    throw std::runtime_error(name);
  }
  int questions() const {
    return static_cast<int>(std::count_if(host.messages.begin(), host.messages.end(),
                                          [](const FakeHost::Dialog& d) { return d.title == "골라"; }));
  }
  // Starts a game and runs all nineteen jumps with a fixed stream of draws.
  void playJumps() {
    std::mt19937 engine(3);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // Nineteen jumps need at least 57 draws; the surplus covers the extra draws spent on cells
    // already taken.
    for (int i = 0; i < 200; ++i) host.randoms.push_back(uniform(engine));
    // A failed ASSERT leaves only this helper, and the calling test goes on. It also proves that
    // the previous round gave the start button back.
    ASSERT_TRUE(game->findControl("Command1")->enabled);
    game->click("Command1");
    for (int j = 0; j < MiniGameScreen::kJumps; ++j) {
      ASSERT_TRUE(timer("Timer1").enabled());
      timer("Timer1").tick();
    }
  }
  void askIcon(double draw) {
    // Draws left over from playJumps have to go first, or one of them could choose the icon
    // instead of the given draw.
    host.randoms.clear();
    host.randoms.push_back(draw);
    timer("Timer2").tick();
  }

  // Must stay declared before flow, which is built with a reference to it and is destroyed first.
  ReentrantHost host;
  ScreenFlow flow{host};
  // Borrowed from flow. Once the screen's state is None the pointer must not be used and has to be
  // fetched again.
  MiniGameScreen* game = nullptr;
};

TEST_F(MiniGameTest, EachJumpShowsOnlyTheThreeIconsOfThatJump) {
  std::mt19937 engine(11);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  for (int i = 0; i < 200; ++i) host.randoms.push_back(uniform(engine));
  game->click("Command1");
  for (int j = 1; j <= MiniGameScreen::kJumps; ++j) {
    timer("Timer1").tick();
    EXPECT_EQ(game->moveCount, j);
    EXPECT_EQ(game->prevIconPos, game->iconPos);
    // Exactly three pictures, together with the check of each icon's own cell, shows that the
    // icons of the jump before were wiped.
    int shown = 0;
    for (int k = 0; k < kMiniGameCells; ++k) shown += !game->cell(k).picture.empty();
    EXPECT_EQ(shown, 3) << "jump " << j;
    for (int icon = 0; icon < 3; ++icon)
      EXPECT_EQ(game->cell(game->iconPos[icon]).picture, MiniGameScreen::kArt.icons[icon]);
    // The timers change over on the last tick: after jump 18 Timer1 still runs, after jump 19 it
    // is off and Timer2 is on.
    EXPECT_EQ(timer("Timer1").enabled(), j < MiniGameScreen::kJumps);
    EXPECT_EQ(timer("Timer2").enabled(), j == MiniGameScreen::kJumps);
  }
  EXPECT_EQ(timer("Timer2").interval(), 50);
}

TEST_F(MiniGameTest, TheQuestionIsAskedOnceEvenWhenItsTimerFiresUnderItsOwnBox) {
  playJumps();
  // Ticks the question timer while its box is open; a second question would raise the count to 2.
  host.duringMessage = [this](const std::string&) { timer("Timer2").tick(); };
  askIcon(0.4);
  EXPECT_EQ(questions(), 1);
  EXPECT_FALSE(timer("Timer2").enabled());
  timer("Timer2").tick();
  EXPECT_EQ(questions(), 1);
  EXPECT_EQ(game->askedIcon, 1);
  EXPECT_EQ(host.messages.back().text, "해적의 마지막자릴 고르시오");
  // A sum of 1 with the mark on icon 1's cell leaves no mark elsewhere. The draw 0.4 picks icon 1
  // because 3 * 0.4 is 1.2.
  int marks = 0;
  for (int k = 0; k < kMiniGameCells; ++k) marks += game->answerMark[k];
  EXPECT_EQ(marks, 1);
  EXPECT_EQ(game->answerMark[game->iconPos[1]], 1);
  for (int k = 0; k < kMiniGameCells; ++k) EXPECT_TRUE(game->cell(k).picture.empty());
}

TEST_F(MiniGameTest, TheQuestionNamesTheDrawnIcon) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "타타루기의 마지막자릴 고르시오"},
      {0.5, "해적의 마지막자릴 고르시오"},
      {0.99, "주인공의 마지막자릴 고르시오"},
  };
  for (auto [draw, text] : cases) {
    playJumps();
    askIcon(draw);
    EXPECT_EQ(host.messages.back().title, "골라");
    EXPECT_EQ(host.messages.back().text, text);
    // Answered right, the screen is only hidden and plays again on its next opening.
    game->click("Picture1(" + std::to_string(game->iconPos[game->askedIcon]) + ")");
    flow.handOver(HandOver::OpenMiniGame);
    // The same pointer proves that the screen was kept, so game stays valid for the next round.
    ASSERT_EQ(flow.screen(FormId::MiniGame), game);
  }
}

TEST_F(MiniGameTest, ARightAnswerShowsTheIconAndHidesTheScreenWithItsState) {
  playJumps();
  askIcon(0.99);
  const int right = game->iconPos[2];
  game->click("Picture1(" + std::to_string(right) + ")");
  EXPECT_EQ(host.messages.back().title, "good");
  EXPECT_EQ(host.messages.back().text, "오! 맞쳤어요 ^.^!");
  EXPECT_EQ(flow.state(FormId::MiniGame), ScreenState::Hidden);
  EXPECT_EQ(flow.state(FormId::Game), ScreenState::Shown);
  EXPECT_EQ(game->cell(right).picture, "x2.ico");
  for (int k = 0; k < kMiniGameCells; ++k) EXPECT_FALSE(game->cell(k).enabled);
  EXPECT_TRUE(game->findControl("Command1")->enabled);
}

TEST_F(MiniGameTest, AWrongAnswerRevealsTheRealCellThenClosesTheScreen) {
  playJumps();
  askIcon(0.0);
  const int real = game->iconPos[0];
  // The neighbouring cell, wrapping from the last one to 0, so it is on the board and differs from
  // the real one.
  const int wrong = (real + 1) % kMiniGameCells;
  std::string pictureInRealCell, pictureInWrongCell;
  std::vector<ClientArea> keptClear, realCell;
  // Everything is copied while the box is open, because the screen is gone when click returns.
  host.duringMessage = [&](const std::string&) {
    pictureInRealCell = game->cell(real).picture;
    pictureInWrongCell = game->cell(wrong).picture;
    keptClear = areasClearOfBoxes(*game);
    const Control& c = game->cell(real);
    realCell = {{c.left, c.top, c.width, c.height}};
  };
  game->click("Picture1(" + std::to_string(wrong) + ")");
  EXPECT_EQ(host.messages.back().title, "no");
  EXPECT_EQ(host.messages.back().text, "틀리셨군요.");
  EXPECT_EQ(pictureInRealCell, "bx.ico");
  EXPECT_EQ(pictureInWrongCell, "");
  // The box that tells it keeps clear of the cell it was in, and of nothing else.
  EXPECT_EQ(keptClear, realCell);
  EXPECT_EQ(flow.state(FormId::MiniGame), ScreenState::None);
  EXPECT_EQ(flow.state(FormId::Game), ScreenState::Shown);
}

TEST_F(MiniGameTest, CellClicksCountOnlyAfterTheLastJump) {
  game->click("Picture1(0)");
  EXPECT_TRUE(host.messages.empty());
  // These draws put icon 0 on cell 0, so the click below hits a cell that does hold an icon and
  // must still be ignored.
  host.randoms = {0.0, 0.5, 0.99};
  game->click("Command1");
  EXPECT_FALSE(game->findControl("Command1")->enabled);
  timer("Timer1").tick();
  game->click("Picture1(0)");
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(flow.state(FormId::MiniGame), ScreenState::Shown);
  EXPECT_FALSE(game->findControl("Command1")->enabled);
}

TEST_F(MiniGameTest, TheHelpTextEndsEveryPieceWithCarriageReturn) {
  game->click("Command2");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].title, "도움말");
  const std::string& text = host.messages[0].text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 6);
  EXPECT_EQ(text.back(), '\r');
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // The last match starting at size minus length means the text ends with exactly this piece,
  // which holds two of the six carriage returns.
  EXPECT_EQ(text.rfind("하시면 \r됩니다.\r"), text.size() - std::string("하시면 \r됩니다.\r").size());
}

// States play never reaches: the asked icon outside the three reveals the last one, a jump
// count at or past the last jump ends the jumps on the next tick, and neither indexes or overflows.
TEST_F(MiniGameTest, ACraftedAskedIconRevealsTheNearestIcon) {
  const std::pair<int, const char*> cases[] = {{std::numeric_limits<int>::min(), "bx.ico"},
                                               {-1, "bx.ico"},
                                               {3, "x2.ico"},
                                               {std::numeric_limits<int>::max(), "x2.ico"}};
  for (auto [asked, icon] : cases) {
    playJumps();
    askIcon(0.0);
    // Set after the question, so the answer mark is still on icon 0's cell and the click beside it
    // counts as wrong.
    game->askedIcon = asked;
    const int wrong = (game->iconPos[0] + 1) % kMiniGameCells;
    std::string revealed;
    // Installed anew each round because the hook is used up by one box; it runs before revealed
    // goes out of scope.
    host.duringMessage = [&](const std::string&) {
      for (int k = 0; k < kMiniGameCells; ++k)
        if (!game->cell(k).picture.empty()) revealed = game->cell(k).picture;
    };
    game->click("Picture1(" + std::to_string(wrong) + ")");
    EXPECT_EQ(revealed, icon) << asked;
    flow.handOver(HandOver::OpenMiniGame);
    // The wrong answer dropped the old screen, so the next round needs the new pointer.
    game = dynamic_cast<MiniGameScreen*>(flow.screen(FormId::MiniGame));
    ASSERT_NE(game, nullptr);
  }
}

TEST_F(MiniGameTest, ACraftedJumpCountEndsTheJumpsOnTheNextTick) {
  // The largest int is the telling case: adding one to it before comparing would overflow.
  for (int count : {MiniGameScreen::kJumps, 100, std::numeric_limits<int>::max()}) {
    host.randoms = {0.0, 0.5, 0.99};
    game->click("Command1");
    game->moveCount = count;
    timer("Timer1").tick();
    EXPECT_EQ(game->moveCount, MiniGameScreen::kJumps) << count;
    EXPECT_FALSE(timer("Timer1").enabled()) << count;
    EXPECT_TRUE(timer("Timer2").enabled()) << count;
    // No question is answered here, so the start button is given back by hand for the next round.
    game->findControl("Command1")->enabled = true;
  }
}

// In the middle of the jumps: the game is dropped, nothing is asked or told, and the next opening
// starts afresh.
TEST_F(MiniGameTest, ADesktopCloseDiscardsTheGameAndReturnsToTheBoard) {
  // Exactly two jumps' worth, with no repeated cell: 0, 9, 17 and then 1, 10, 16.
  host.randoms = {0.0, 0.5, 0.99, 0.1, 0.6, 0.9};
  game->click("Command1");
  timer("Timer1").tick();
  timer("Timer1").tick();
  // Moves the window off its place, so that the centred position checked after reopening can't be
  // a leftover.
  game->window.left = 3;
  game->desktopClose();
  EXPECT_EQ(flow.state(FormId::MiniGame), ScreenState::None);
  EXPECT_EQ(flow.state(FormId::Game), ScreenState::Shown);
  EXPECT_FALSE(host.quitCalled);
  EXPECT_TRUE(host.messages.empty());

  flow.handOver(HandOver::OpenMiniGame);
  auto* again = dynamic_cast<MiniGameScreen*>(flow.screen(FormId::MiniGame));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->moveCount, 0);
  EXPECT_TRUE(again->findControl("Command1")->enabled);
  EXPECT_EQ(again->window.left, (1024 - again->window.width) / 2);
  for (int k = 0; k < kMiniGameCells; ++k) EXPECT_TRUE(again->cell(k).picture.empty()) << k;
  for (Timer* t : again->timers()) EXPECT_FALSE(t->enabled()) << t->name();
}

}  // namespace
}  // namespace omok
