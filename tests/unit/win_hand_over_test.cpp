#include <gtest/gtest.h>

#include "support/GameScreenTest.h"

namespace omok {
namespace {

using WinHandOverTest = testing::GameScreenTest;

// A won stage shows the story before the next stage is laid out: the story's start resets the
// chapter to 0, the set-up then writes the next stage's chapter, and the story's typing, which
// starts on its first tick after the click, reads that one.
TEST_F(WinHandOverTest, TheStoryOpensFirstAndPlaysTheChapterTheSetUpWrites) {
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->stage, 1);  // layout 0 on the board
  Board b;
  for (int k = 0; k < 4; ++k) b.set(0, k, kPlayer);
  game->replaceBoard(b);
  host.screenEvents.clear();

  game->click("a(4)");

  using E = std::pair<FormId, ScreenEvent>;
  EXPECT_EQ(host.screenEvents, (std::vector<E>{{FormId::Form6, ScreenEvent::Created},
                                               {FormId::Form6, ScreenEvent::Shown},
                                               {FormId::Form1, ScreenEvent::Hidden}}));
  EXPECT_EQ(flow.storyChapter(), 1);
  EXPECT_EQ(game->stage, 2);
  EXPECT_EQ(code("g6"), kComputer);  // layout 1 is on the board
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(game->strikeBar(i).visible) << i;
  EXPECT_EQ(game->computerMoveCount, 0) << "the computer does not answer a winning move";

  // Chapter 1 opens with the villain's portrait; the opening chapter would show the narrator's.
  Screen* story = flow.screen(FormId::Form6);
  ASSERT_NE(story, nullptr);
  for (Timer* t : story->timers())
    if (t->name() == "E1Tmr")
      for (int i = 0; i < 12; ++i) t->tick();
  EXPECT_EQ(story->query("E1jupic.picture"), "\"y.ico\"");
}

}  // namespace
}  // namespace omok
