/*
 * Checks the board editor from the menu entry that starts it to the button that returns to play.
 * The tests drive the real game screen with the menu names, key codes and cell clicks it would
 * receive, then read back its board, its controls and the messages collected by the host. A
 * painted cell changes the board only; lines are judged on the first move after the editor ends.
 * Starting the editor adds one message, the how-to, so later messages are counted from there.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/GameScreenTest.h"

namespace omok {
namespace {

// Key codes of the capital letters, which choose brushes 1, 2 and 3 in this order.
constexpr int kKeyA = 65, kKeyS = 83, kKeyD = 68;

// The result is dereferenced unchecked, so the name must be a cell on the board, a0 to m12.
Cell at(const char* name) {
  return *parseCellName(name);
}

// The how-to box: every piece after a carriage return, so the text opens with an empty line.
const std::string kHowTo =
    "\r-----------------------"
    "\r      사  용  법"
    "\r-----------------------"
    "\r 옵션키: A키, S키, D키"
    "\r # A키-> 적캐릭터"
    "\r # S키-> 우 리 편"
    "\r # D키-> 지 우 기\""
    "\r "
    "\r우선 A,S,D키를 눌러서."
    "\r옵션을 고른후 마우스로 "
    "\r클릭한다. 다 됬으면"
    "\r왼쪽에 '게임 플레이'버튼"
    "\r을 눌러서 게임을 즐긴다."
    "\r-----------------------";

// Each test gets a fresh game screen on stage 1 and an empty message list, so message counts begin
// with what the test itself causes.
class BoardEditorTest : public testing::GameScreenTest {
 protected:
  BoardEditorTest() {
    host.messages.clear();  // the mission box of the screen's start
  }

  // A click on the cell's picture, as the board delivers it.
  void click(const char* cell) {
    const Cell c = at(cell);
    // The event name is the row letter with the column in brackets: e4 is row 4, column 4, and
    // becomes "e(4)".
    game->click(std::string(1, static_cast<char>('a' + c.row)) + "(" + std::to_string(c.column) + ")");
  }
  void paint(std::initializer_list<const char*> cells) {
    for (const char* c : cells) click(c);
  }
};

TEST_F(BoardEditorTest, StartEmptiesTheBoardKeepsTheStageAndShowsTheHowTo) {
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->stage, 1);
  // The gauge, the fourth button and the armed special attack are put in the state that starting
  // the editor has to undo; otherwise the checks below could pass without any reset.
  flow.setStoryChapter(0);
  game->setGauge(100);
  game->sideButton(4).enabled = true;
  game->specialArmed = 1;

  game->menu("에디터");

  EXPECT_EQ(game->editorMode, 1);
  EXPECT_EQ(game->editorBrush, 1);
  // The board has 13 × 13 = 169 cells, so this count means that no piece, neutral cell or vortex
  // is left.
  EXPECT_EQ(count(kEmpty), 169);
  EXPECT_EQ(cell("g6").picture, "z2.ico");
  EXPECT_EQ(game->stage, 1);
  EXPECT_EQ(flow.storyChapter(), 0);
  EXPECT_EQ(game->specialGauge, 0);
  EXPECT_EQ(game->gaugeBar().width, 0);
  EXPECT_EQ(game->specialArmed, 0);
  // Buttons 1 to 4 are off while editing. Button 0 stays on under a new caption, as it is the way
  // back to play.
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(game->sideButton(i).enabled) << i;
  EXPECT_TRUE(game->sideButton(0).enabled);
  EXPECT_TRUE(game->sideButton(5).enabled);
  EXPECT_EQ(game->sideButton(0).text, "게임 플레이");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].title, "사용법안내");
  EXPECT_EQ(host.messages[0].text, kHowTo);
}

TEST_F(BoardEditorTest, StartingAgainEmptiesTheBoardAgainAndShowsTheHowToAgain) {
  game->menu("에디터");
  // Brush 2 and two painted cells make the second start visible: it must bring back both brush 1
  // and the empty board.
  game->chooseBrush(kKeyS);
  paint({"a0", "m12"});
  game->menu("에디터");
  EXPECT_EQ(count(kEmpty), 169);
  EXPECT_EQ(game->editorBrush, 1);
  EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(BoardEditorTest, BrushKeysChooseTheBrushAndOtherKeysLeaveIt) {
  game->menu("에디터");
  // The rows run in order on one screen, so an ignored key is expected to keep the brush of the
  // row before: after D, 66 leaves it at 3, and so does 97, the small a.
  const struct {
    int key;
    int brushAfter;
  } keys[] = {
      {kKeyS, 2}, {kKeyD, 3}, {kKeyA, 1}, {kKeyD, 3}, {66, 3},
      {97, 3},    {32, 3},    {27, 3},    {kKeyS, 2}, {115, 2},
  };
  for (const auto& k : keys) {
    game->keyDown(k.key);
    EXPECT_EQ(game->editorBrush, k.brushAfter) << "key " << k.key;
  }
}

TEST_F(BoardEditorTest, BrushKeysDoNothingOutsideTheEditor) {
  for (int key : {kKeyA, kKeyS, kKeyD}) {
    game->keyDown(key);
    EXPECT_EQ(game->editorBrush, 0) << key;
  }
}

TEST_F(BoardEditorTest, EnterStillOpensTheCheatBoxAndLeavesTheBrush) {
  game->menu("에디터");
  game->keyDown(kKeyS);
  // Queued before Enter (13) is pressed, since the input box takes its answer while the key is
  // being handled.
  host.typed = {std::string("별똥별")};
  game->keyDown(13);
  ASSERT_EQ(host.inputs.size(), 1u);
  EXPECT_EQ(host.inputs[0].title, "치트키");
  EXPECT_EQ(game->editorBrush, 2);
  // The next-stage code only empties the board in the editor.
  EXPECT_EQ(game->stage, 1);
  EXPECT_EQ(game->editorMode, 1);
}

TEST_F(BoardEditorTest, PaintingSetsCodeAndPictureWhateverTheCellHeld) {
  const struct {
    int key;
    CellCode code;
    const char* picture;
  } brushes[] = {{kKeyA, kComputer, "y.ico"}, {kKeyS, kPlayer, "x.ico"}, {kKeyD, kEmpty, "z2.ico"}};
  const CellCode before[] = {kPlayer, kComputer, kEmpty, kNeutral, kVortex};

  game->menu("에디터");
  for (const auto& b : brushes) {
    for (CellCode held : before) {
      // Every combination starts from an otherwise empty board, so the count afterwards depends on
      // e4 alone: 169 when erased, 168 when a piece is painted.
      Board board;
      board.set(at("e4"), held);
      game->replaceBoard(board);
      game->keyDown(b.key);
      click("e4");
      EXPECT_EQ(code("e4"), b.code) << b.key << " on " << int(held);
      EXPECT_EQ(cell("e4").picture, b.picture) << b.key << " on " << int(held);
      // The tooltip has to be empty as well, whatever the cell held before.
      EXPECT_EQ(cell("e4").tooltip, "") << b.key << " on " << int(held);
      EXPECT_EQ(count(kEmpty), b.code == kEmpty ? 169 : 168);
    }
  }
}

TEST_F(BoardEditorTest, FirstBrushIsTheComputerPiece) {
  game->menu("에디터");
  click("g6");
  EXPECT_EQ(code("g6"), kComputer);
  EXPECT_EQ(cell("g6").picture, "y.ico");
}

TEST_F(BoardEditorTest, ABrushOutsideOneToThreePaintsNothing) {
  game->menu("에디터");
  for (int brush : {0, 4, -1}) {
    // Set directly, because the keys can only choose 1 to 3.
    game->editorBrush = brush;
    click("c3");
    EXPECT_EQ(code("c3"), kEmpty) << brush;
    EXPECT_EQ(cell("c3").picture, "z2.ico") << brush;
  }
}

TEST_F(BoardEditorTest, PaintingFiveRunsNoCheckAndNoComputerTurn) {
  game->menu("에디터");
  game->keyDown(kKeyS);
  // Five in a row for each side, which would decide a game in play; here no line may be found, no
  // move made and no strike bar shown.
  paint({"c2", "c3", "c4", "c5", "c6"});
  game->keyDown(kKeyA);
  paint({"k2", "k3", "k4", "k5", "k6"});
  EXPECT_EQ(game->lineFound, 0);
  EXPECT_EQ(game->computerMoveCount, 0);
  EXPECT_EQ(game->stage, 1);
  EXPECT_EQ(count(kPlayer), 5);
  EXPECT_EQ(count(kComputer), 5);
  EXPECT_EQ(host.messages.size(), 1u);  // the how-to only
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(game->strikeBar(i).visible);
}

TEST_F(BoardEditorTest, GamePlayButtonEndsTheEditorAndKeepsThePaintedBoard) {
  game->menu("에디터");
  game->keyDown(kKeyS);
  paint({"d4", "e5"});
  // "dasi(0)" is the click of side button 0, which ends the editor while it is on.
  game->click("dasi(0)");

  EXPECT_EQ(game->editorMode, 0);
  EXPECT_EQ(game->editorBrush, 0);
  EXPECT_EQ(game->sideButton(0).text, "미술관");
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(game->sideButton(i).enabled) << i;
  EXPECT_EQ(game->specialGauge, 0);  // the special attack is usable with an empty gauge
  EXPECT_EQ(code("d4"), kPlayer);
  EXPECT_EQ(code("e5"), kPlayer);
  // 169 cells less the two painted ones.
  EXPECT_EQ(count(kEmpty), 167);

  // Clicks play again and keys no longer choose a brush.
  game->keyDown(kKeyD);
  EXPECT_EQ(game->editorBrush, 0);
}

TEST_F(BoardEditorTest, PaintedPlayerFiveWinsOnTheFirstMoveAfterwards) {
  game->menu("에디터");
  game->keyDown(kKeyS);
  paint({"c2", "c3", "c4", "c5", "c6"});
  game->click("dasi(0)");
  // Ending the editor does not judge the board by itself; the painted five is noticed only when
  // the next move is played.
  EXPECT_EQ(game->lineFound, 0);

  // m12 is far from the painted row, so the win can only come from the five already there.
  click("m12");
  EXPECT_EQ(game->lineFound, 1);
  EXPECT_EQ(game->winnerCode, 1);
  // The painted game stood in for stage 1: the win lays out stage 2 with its chapter.
  EXPECT_EQ(game->stage, 2);
  EXPECT_EQ(flow.storyChapter(), 1);
  EXPECT_EQ(code("g6"), kComputer);
  EXPECT_EQ(code("c2"), kEmpty);
  // The win is settled before the computer gets a turn.
  EXPECT_EQ(game->computerMoveCount, 0);
}

TEST_F(BoardEditorTest, PaintedComputerFiveLosesOnTheFirstMove) {
  game->menu("에디터");
  // No key is needed: the editor starts with the computer's brush.
  paint({"k2", "k3", "k4", "k5", "k6"});
  game->click("dasi(0)");

  click("a12");
  EXPECT_EQ(game->winnerCode, 2);
  // The first message is the how-to, the second the one for the lost game.
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1].title, "END");
  EXPECT_EQ(host.messages[1].text, "지셨네요^^ 다시 1스테이지로 돌아갑니다^^");
  // Stage 1 is laid out again.
  EXPECT_EQ(game->stage, 1);
  EXPECT_EQ(code("g6"), kPlayer);
  EXPECT_EQ(code("h6"), kVortex);
  EXPECT_EQ(code("k2"), kEmpty);
  EXPECT_EQ(code("a12"), kEmpty);
}

TEST_F(BoardEditorTest, FromTheStartInTheEditorMakesThePaintedGameStandInForStageOne) {
  // Each set-up moves on by one stage, from 1 to 3.
  for (int i = 0; i < 2; ++i) game->setUpStage();  // stage 3 in play
  ASSERT_EQ(game->stage, 3);
  game->menu("에디터");
  game->keyDown(kKeyS);
  paint({"b1"});
  game->menu("처음");
  // Stage 0 comes before the first, so the next win, which advances by one, lays out stage 1.
  EXPECT_EQ(game->stage, 0);
  EXPECT_EQ(game->editorMode, 1);
  EXPECT_EQ(count(kEmpty), 169);

  // Painted without pressing S again: the brush chosen before the menu command is still in force,
  // as the player's win below confirms.
  paint({"b1", "b2", "b3", "b4", "b5"});
  game->click("dasi(0)");
  click("m0");
  EXPECT_EQ(game->winnerCode, 1);
  EXPECT_EQ(flow.storyChapter(), 0);  // the opening chapter again
  EXPECT_EQ(game->stage, 1);
  EXPECT_EQ(code("g7"), kPlayer);
}

TEST_F(BoardEditorTest, RetryInTheEditorLowersTheStageEachTimeButNotBelowTheFirst) {
  for (int i = 0; i < 2; ++i) game->setUpStage();
  ASSERT_EQ(game->stage, 3);
  const int chapter = flow.storyChapter();
  game->menu("에디터");
  // From stage 3, each retry takes one off and stops at 0: 2, 1, 0, 0. The board is emptied each
  // time, while the editor and the story chapter stay as they were.
  for (int expected : {2, 1, 0, 0}) {
    game->keyDown(kKeyA);
    paint({"f5"});
    game->menu("다시");
    EXPECT_EQ(game->stage, expected);
    EXPECT_EQ(count(kEmpty), 169);
    EXPECT_EQ(game->editorMode, 1);
    EXPECT_EQ(flow.storyChapter(), chapter);
  }
}

}  // namespace
}  // namespace omok
