#include <gtest/gtest.h>

#include <string>

#include "opponent_boards.h"
#include "support/GameScreenTest.h"

namespace omok {
namespace {

using testing::boardOf;
using testing::cellAt;

const std::string kPassTitle = "또 두세요.";
const std::string kPassText = "봐주면서 해야지-_-자네 또 두게.";
const std::string kAttackText = "적의 필살기: 플레이어의 토롱가 먹혔다(도움말 참고)";

// A draw that lands on row or column `n` of the board.
double drawFor(int n) {
  return (n + 0.5) / kBoardSize;
}

class ComputerTurnTest : public testing::GameScreenTest {
 protected:
  ComputerTurnTest() {
    host.messages.clear();  // the stage's opening box
  }

  // The board as given, the player having just played `playerMove`.
  void position(const char* pieces, const char* playerMove) {
    game->replaceBoard(boardOf(pieces));
    const Cell c = cellAt(playerMove);
    game->lastMoveRow = c.row;
    game->lastMoveColumn = c.column;
    game->lineFound = 0;
  }
};

TEST_F(ComputerTurnTest, PlaysTheMoveAndShowsItCountedFromOne) {
  ASSERT_NE(game, nullptr);
  position("X g9 h9 i9", "h9");  // open three in column 9, blocked at f9
  host.randoms = {0.35};
  game->computerTurn();

  EXPECT_EQ(code("f9"), kComputer);
  EXPECT_EQ(cell("f9").picture, "y3.ico");
  EXPECT_EQ(cell("f9").tooltip, "적 토롱");
  EXPECT_EQ(game->lastColumnBox().text, "10");
  EXPECT_EQ(game->lastRowBox().text, "6");
  EXPECT_EQ(game->lastMoveRow, 5);
  EXPECT_EQ(game->lastMoveColumn, 9);
  EXPECT_EQ(game->computerMoveCount, 1);
  EXPECT_EQ(game->specialGauge, 3);
  EXPECT_DOUBLE_EQ(game->gaugeBar().width, 3 * 4.25);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(host.randoms.empty());
}

TEST_F(ComputerTurnTest, NothingHappensAfterThePlayersFive) {
  position("X g9 h9 i9", "h9");
  const Board before = game->board;
  game->lineFound = 1;
  game->specialGauge = 40;
  game->computerMoveCount = 5;
  host.randoms = {0.9};
  game->computerTurn();

  EXPECT_EQ(game->board, before);
  EXPECT_EQ(game->computerMoveCount, 5);
  EXPECT_EQ(game->specialGauge, 40);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.randoms.size(), 1u);
}

TEST_F(ComputerTurnTest, APassShowsOnlyItsMessage) {
  position("X g6", "g6");
  game->lastColumnBox().text = "3";
  game->lastRowBox().text = "4";
  game->specialGauge = 20;
  game->computerMoveCount = 5;
  const Board before = game->board;
  host.randoms = {0.9};
  game->computerTurn();

  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].title, kPassTitle);
  EXPECT_EQ(host.messages[0].text, kPassText);
  EXPECT_EQ(game->board, before);
  EXPECT_EQ(game->lastColumnBox().text, "3");
  EXPECT_EQ(game->lastRowBox().text, "4");
  EXPECT_EQ(game->computerMoveCount, 5);
  EXPECT_EQ(game->specialGauge, 20);
  EXPECT_EQ(host.randoms.size(), 1u);
}

TEST_F(ComputerTurnTest, PlaysOntoAVortex) {
  position("X g3 g4 g5 g6 V g7", "g6");
  host.randoms = {0.0};  // the gauge's rise
  game->computerTurn();
  EXPECT_EQ(code("g7"), kComputer);
  EXPECT_EQ(cell("g7").picture, "y3.ico");
  EXPECT_EQ(cell("g7").tooltip, "적 토롱");
}

// The special attack comes when the count is 5 before it is raised: the 6th, 16th, 26th move.
TEST_F(ComputerTurnTest, SpecialAttackComesOnItsCount) {
  struct Case {
    int count;
    bool attacks;
  };
  for (const Case c : {Case{0, false}, Case{4, false}, Case{5, true}, Case{6, false}, Case{10, false},
                       Case{15, true}, Case{25, true}, Case{35, true}}) {
    SCOPED_TRACE(c.count);
    position("X g9 h9 i9 a0", "h9");
    game->computerMoveCount = c.count;
    host.messages.clear();
    host.randoms = {drawFor(0), drawFor(0), 0.0};
    game->computerTurn();
    EXPECT_EQ(game->computerMoveCount, c.count + 1);
    EXPECT_EQ(code("a0"), c.attacks ? kNeutral : kPlayer);
    EXPECT_EQ(host.messages.size(), c.attacks ? 1u : 0u);
    EXPECT_EQ(host.randoms.size(), c.attacks ? 0u : 2u);
  }
}

TEST_F(ComputerTurnTest, SpecialAttackDrawsUntilItHitsAPlayerPiece) {
  // g6 lies where the host's draws go once the queue is empty, so a wrong draw ends too.
  position("X g9 h9 i9 h3 g6 Y a1", "h9");
  game->computerMoveCount = 5;
  // a0 is empty and a1 a computer piece: drawn again; then h3 (row 7, column 3).
  host.randoms = {drawFor(0), drawFor(0), drawFor(0), drawFor(1), drawFor(7), drawFor(3), 0.95};
  game->specialGauge = 10;
  game->computerTurn();

  EXPECT_EQ(code("h3"), kNeutral);
  EXPECT_EQ(cell("h3").picture, "z.ico");
  EXPECT_EQ(cell("h3").tooltip, "무소속 토롱--");
  EXPECT_EQ(code("a1"), kComputer);
  EXPECT_EQ(game->attackRow, 7);
  EXPECT_EQ(game->attackColumn, 3);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].title, "가로 7  세로 3  의 좌표의 토롱 먹힘");
  EXPECT_EQ(host.messages[0].text, kAttackText);
  EXPECT_EQ(game->specialGauge, 19);
  EXPECT_TRUE(host.randoms.empty());
}

TEST_F(ComputerTurnTest, SpecialAttackMayHitThePieceJustPlayed) {
  position("Y c3 c4 X m12", "m12");  // the player's only piece
  game->computerMoveCount = 5;
  host.randoms = {drawFor(12), drawFor(12), 0.0};
  game->computerTurn();
  EXPECT_EQ(code("c5"), kComputer);
  EXPECT_EQ(code("m12"), kNeutral);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].title, "가로 12  세로 12  의 좌표의 토롱 먹힘");
}

TEST_F(ComputerTurnTest, SpecialAttackWithoutAPlayerPieceDoesNothing) {
  position("Y c3 c4", "c3");
  game->computerMoveCount = 5;
  host.randoms = {0.3};  // the gauge's draw, untouched by the attack
  game->computerTurn();
  EXPECT_EQ(code("c5"), kComputer);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(game->specialGauge, 3);
  EXPECT_EQ(game->computerMoveCount, 6);
}

TEST_F(ComputerTurnTest, GaugeStopsAtAHundredAndArmsTheButton) {
  struct Case {
    double before, draw, after;
    bool enabled;
  };
  for (const Case c : {Case{97, 0.95, 100, true}, Case{91, 0.9, 100, true}, Case{90, 0.95, 99, false},
                       Case{50, 0.0, 50, false}, Case{0, 0.0, 0, false}}) {
    SCOPED_TRACE(c.before);
    position("X g9 h9 i9", "h9");
    game->setGauge(c.before);
    game->gaugeBar().width = -1;  // must be drawn again even when nothing was added
    game->sideButton(4).enabled = false;
    host.randoms = {c.draw};
    game->computerTurn();
    EXPECT_EQ(game->specialGauge, c.after);
    EXPECT_DOUBLE_EQ(game->gaugeBar().width, c.after / 100 * GameScreen::kTrackWidth);
    EXPECT_EQ(game->sideButton(4).enabled, c.enabled);
  }
}

// Stage 8 opens with a vortex at g2 beside the computer's g3: its first move makes g3 to g6, and
// its next one completes the five at g7 beside the vortex.
TEST_F(ComputerTurnTest, StageEightOpeningFourIsCompletedBesideTheVortex) {
  game->stage = 7;
  game->setUpStage();
  ASSERT_EQ(game->stage, 8);
  ASSERT_EQ(code("g2"), kVortex);
  host.messages.clear();
  host.randoms = {0.35, 0.35};  // one gauge draw a turn
  game->clickCell(cellAt("b6"));
  ASSERT_EQ(code("g4"), kComputer);
  EXPECT_EQ(code("g7"), kEmpty);
  EXPECT_EQ(game->winnerCode, 0);
  game->clickCell(cellAt("b9"));
  EXPECT_EQ(cellName({game->lastMoveRow, game->lastMoveColumn}), "g7");
  EXPECT_EQ(game->winnerCode, 2);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "지셨네요^^ 다시 8스테이지로 돌아갑니다^^");
}

TEST_F(ComputerTurnTest, TheComputersFiveEndsTheStage) {
  position("Y c3 c4 c5 c6 X k3", "k3");
  host.randoms = {0.0};  // the gauge's rise
  game->computerTurn();
  EXPECT_EQ(game->winnerCode, 2);
  EXPECT_FALSE(host.messages.empty());
}

}  // namespace
}  // namespace omok
