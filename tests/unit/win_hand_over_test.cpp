#include <gtest/gtest.h>

#include "support/GameScreenTest.h"

namespace omok {
namespace {

using WinHandOverTest = testing::GameScreenTest;

// A won stage shows the story, with the chapter of the stage about to begin, before that stage
// is laid out.
TEST_F(WinHandOverTest, TheStoryOpensFirstAndPlaysTheNextStagesChapter) {
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->stage, 1);  // layout 0 on the board
  Board b;
  for (int k = 0; k < 4; ++k) b.set(0, k, kPlayer);
  game->replaceBoard(b);
  host.screenEvents.clear();

  game->click("a(4)");

  using E = std::pair<FormId, ScreenEvent>;
  EXPECT_EQ(host.screenEvents, (std::vector<E>{{FormId::Story, ScreenEvent::Created},
                                               {FormId::Story, ScreenEvent::Shown},
                                               {FormId::Game, ScreenEvent::Hidden}}));
  EXPECT_EQ(flow.storyChapter(), 1);
  EXPECT_EQ(game->stage, 2);
  EXPECT_EQ(code("g6"), kComputer);  // layout 1 is on the board
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(game->strikeBar(i).visible) << i;
  EXPECT_EQ(game->computerMoveCount, 0) << "the computer does not answer a winning move";

  // Chapter 1 opens with the villain's portrait; the opening chapter would show the narrator's.
  Screen* story = flow.screen(FormId::Story);
  ASSERT_NE(story, nullptr);
  for (Timer* t : story->timers())
    if (t->name() == "E1Tmr")
      for (int i = 0; i < 12; ++i) t->tick();
  EXPECT_EQ(story->query("E1jupic.picture"), "\"y.ico\"");
}

// The chapter travels with the hand-over that creates the story; a set-up only records its own.
TEST_F(WinHandOverTest, AStoryPlaysTheChapterOfTheHandOverThatCreatesIt) {
  ASSERT_NE(game, nullptr);
  flow.handOver(HandOver::StageSetUp, {.storyChapter = 5});
  EXPECT_EQ(flow.storyChapter(), 5);
  EXPECT_EQ(flow.state(FormId::Story), ScreenState::None);

  flow.handOver(HandOver::OpeningYes);  // the title's "Yes": the opening chapter
  EXPECT_EQ(flow.state(FormId::Story), ScreenState::Shown);
  EXPECT_EQ(flow.storyChapter(), 0);

  flow.handOver(HandOver::StoryEnded);
  flow.handOver(HandOver::PlayerWon, {.storyChapter = 3});
  EXPECT_EQ(flow.state(FormId::Story), ScreenState::Shown);
  EXPECT_EQ(flow.storyChapter(), 3);
}

}  // namespace
}  // namespace omok
