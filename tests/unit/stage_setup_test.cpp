/*
 * Checks how setUpStage turns the current stage number into a board, a story chapter and fresh
 * per-stage state, on a game the fixture has already started. The value in game->stage on entry
 * picks both the layout and the chapter, and the call then moves it on, so a started game reads
 * stage 1 with chapter 0. The later tests set fields, call setUpStage and read the result back.
 */
#include <gtest/gtest.h>

#include "support/GameScreenTest.h"

namespace omok {
namespace {

using StageSetUpTest = testing::GameScreenTest;

TEST_F(StageSetUpTest, StartLaysOutStageOneAndShowsTheMission) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->stage, 1);
  EXPECT_EQ(flow.storyChapter(), 0);
  EXPECT_EQ(code("g6"), kPlayer);
  EXPECT_EQ(code("g7"), kPlayer);
  EXPECT_EQ(code("h7"), kPlayer);
  EXPECT_EQ(code("g8"), kComputer);
  EXPECT_EQ(code("h6"), kVortex);
  // Three player pieces, one computer piece and one vortex leave 164 cells.
  EXPECT_EQ(count(kEmpty), 169 - 5);
  EXPECT_EQ(game->cellControl({6, 6}).tooltip, "");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].title, "미션");
  EXPECT_EQ(host.messages[0].text,
            "--------------------------\n    엔딩 꼭 보세요^.^ \n--------------------------");
  EXPECT_EQ(host.music, std::vector<std::string>{"music1.mid"});
  EXPECT_EQ(game->window.left, (1024 - 540) / 2);
}

struct LayoutCounts {
  int layout, vortices, players, computers;
};

TEST_F(StageSetUpTest, EachLayoutHasItsPieces) {
  const LayoutCounts cases[] = {{0, 1, 3, 1}, {1, 3, 2, 1}, {2, 0, 2, 1}, {3, 0, 1, 1}, {4, 2, 0, 1},
                                {5, 4, 1, 4}, {6, 4, 0, 4}, {7, 7, 0, 5}, {8, 0, 0, 0}};
  for (const LayoutCounts& c : cases) {
    game->stage = c.layout;
    game->setUpStage();
    EXPECT_EQ(count(kVortex), c.vortices) << c.layout;
    EXPECT_EQ(count(kPlayer), c.players) << c.layout;
    EXPECT_EQ(count(kComputer), c.computers) << c.layout;
    EXPECT_EQ(flow.storyChapter(), c.layout);
  }
}

TEST_F(StageSetUpTest, StageSixsPlayerPieceFirstWearsTheVortexPicture) {
  game->stage = 5;
  game->setUpStage();
  // The code, not the picture, says whose piece it is: this cell counts as the player's while
  // showing xx.ico.
  EXPECT_EQ(code("g4"), kPlayer);
  EXPECT_EQ(game->cellControl({6, 4}).picture, "xx.ico");
}

TEST_F(StageSetUpTest, AfterStageEightTheEmptyBoardAndThenStageFiveAgain) {
  std::vector<int> stages;
  game->stage = 0;
  for (int i = 0; i < 11; ++i) {
    game->setUpStage();
    stages.push_back(game->stage);
  }
  // The first nine calls lay out 0 to 8. The ninth leaves the stage at 4 instead of 9, so the
  // tenth lays out 4 again and ends at 5.
  EXPECT_EQ(stages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 4, 5, 6}));
}

TEST_F(StageSetUpTest, ResetsTheStageButNotTheClockOrEditor) {
  // Each field is moved off its reset value first, otherwise the checks could pass without
  // setUpStage touching anything.
  game->setGauge(60);
  game->specialArmed = 1;
  game->sideButton(4).enabled = true;
  game->lastColumnBox().text = "3";
  game->computerMoveCount = 7;
  game->memory.usedLoneSpots.add({3, 3});
  game->playClock().text = "42초";
  game->lineFound = 1;
  game->setUpStage();
  EXPECT_EQ(game->specialGauge, 0);
  EXPECT_EQ(game->gaugeBar().width, 0);
  EXPECT_EQ(game->specialArmed, 0);
  EXPECT_FALSE(game->sideButton(4).enabled);
  EXPECT_EQ(game->lastColumnBox().text, "");
  EXPECT_EQ(game->computerMoveCount, 0);
  EXPECT_EQ(game->memory.usedLoneSpots.count(), 0);
  EXPECT_EQ(game->playClock().text, "42초");
  EXPECT_EQ(game->lineFound, 1);
}

TEST_F(StageSetUpTest, InTheEditorOnlyEmptiesTheBoard) {
  game->stage = 3;
  flow.setStoryChapter(2);
  game->editorMode = 1;
  game->setUpStage();
  EXPECT_EQ(count(kEmpty), 169);
  EXPECT_EQ(game->stage, 3);
  EXPECT_EQ(flow.storyChapter(), 2);
}

}  // namespace
}  // namespace omok
