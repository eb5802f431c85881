/*
 * Checks, tick by tick, how the story reader turns a chapter's text into typed characters,
 * commands and pauses. A StoryPlayer decodes the text and holds the reader's state and a recording
 * stage; each tick() passes them to storyTick, and advanceStory plays the part of a key or click.
 * The tests compare the state's position and flags with what the stage recorded, so the number of
 * ticks before a check matters.
 */
#include <gtest/gtest.h>

#include "story/StoryReader.h"
#include "story_test_stage.h"

namespace omok {
namespace {

using testing::StoryPlayer;

TEST(StoryReader, TypesOneCharacterATickCountingCharactersNotBytes) {
  // Each syllable takes three bytes in UTF-8, so the text has 10 bytes but 4 characters, the line
  // break being one of them.
  StoryPlayer p("가나\r다");
  const char* shown[] = {"가", "가나", "가나\r", "가나\r다"};
  for (int n = 0; n < 4; ++n) {
    p.tick();
    EXPECT_EQ(p.state.readPos, n + 1);
    EXPECT_EQ(p.stage.dialogue, shown[n]);
  }
}

TEST(StoryReader, PastTheEndATickAddsNothing) {
  StoryPlayer p("가");
  for (int n = 0; n < 4; ++n) p.tick();
  EXPECT_EQ(p.stage.dialogue, "가");
  // The first tick types the character and the other three still count, so readPos ends at 4 on a
  // text of length 1.
  EXPECT_EQ(p.state.readPos, 4);
  EXPECT_EQ(p.state.waitingForKey, 0);
}

TEST(StoryReader, CapitalsAndDigitsArePlainText) {
  StoryPlayer p("IZ9Q.");
  for (int n = 0; n < 5; ++n) p.tick();
  EXPECT_EQ(p.stage.dialogue, "IZ9Q.");
  EXPECT_EQ(p.state.waitingForKey, 0);
}

TEST(StoryReader, ReadsAWholeGroupInOneTickAndStopsOnItsClosingCharacter) {
  StoryPlayer p("(가나다)라");
  p.tick();
  // Both brackets count: readPos 5 is the index of 라, while commandText keeps only the characters
  // between them.
  EXPECT_EQ(p.state.readPos, 5);
  EXPECT_EQ(p.state.commandText, U"가나다");
  EXPECT_EQ(p.stage.terminal, "가나다\r");
  EXPECT_EQ(p.stage.dialogue, "");
  p.tick();
  EXPECT_EQ(p.stage.dialogue, "라");
}

// Inside a group nothing is markup; a group ends at the first closing character of its kind.
TEST(StoryReader, MarkupInsideAGroupBelongsToTheGroup) {
  struct Case {
    const char* text;
    const char* terminal;
    const char* portrait;
  };
  const Case cases[] = {
      {"(<제 3장 -[p70]->)", "<제 3장 -[p70]->\r", ""},
      {"(virus none.)", "virus none.\r", ""},
      {"(z)", "z\r", ""},
      {"(a(b)", "a(b\r", ""},
      {"<a(i)>", "", "a(i).ico"},
      {"<y2>", "", "y2.ico"},
  };
  for (const Case& c : cases) {
    StoryPlayer p(c.text);
    p.tick();
    EXPECT_EQ(p.stage.terminal, c.terminal) << c.text;
    EXPECT_EQ(p.stage.portrait, c.portrait) << c.text;
    EXPECT_EQ(p.state.waitingForKey, 0) << c.text;
    EXPECT_EQ(p.state.chapterEnded, 0) << c.text;
    EXPECT_EQ(p.stage.dialogue, "") << c.text;
    EXPECT_EQ(p.state.readPos, textLength(p.text)) << c.text;
  }
}

TEST(StoryReader, ARunOfPortraitTagsChangesThePortraitEveryTick) {
  StoryPlayer p("<z><2z><3z>");
  for (const char* file : {"z.ico", "2z.ico", "3z.ico"}) {
    p.tick();
    EXPECT_EQ(p.stage.portrait, file);
  }
  EXPECT_EQ(p.stage.face, -1);  // a portrait never touches the face
}

TEST(StoryReader, NarratorTags) {
  struct Case {
    const char* tag;
    int clears;  // of the drawing surface
    int face;    // afterwards; face 2 was drawn before
  };
  // Digits 0, 3 and 5 clear the surface and draw that face; 7 clears but draws nothing, hence -1.
  // A tag with no digit right after 오, or with a stray space, leaves face 2 standing.
  const Case cases[] = {
      {"[지워]", 1, -1}, {"[오0]", 1, 0}, {"[오5]", 1, 5},  {"[오3abc]", 1, 3},
      {"[오7]", 1, -1},  {"[오]", 0, 2},  {"[오x]", 0, 2},  {"[지워 ]", 0, 2},
      {"[p70]", 0, 2},   {"[]", 0, 2},    {"[ 오3]", 0, 2},
  };
  for (const Case& c : cases) {
    StoryPlayer p(std::string("[오2]") + c.tag + "가");
    p.tick();
    ASSERT_EQ(p.stage.face, 2);
    // Drawing face 2 cleared the surface too, so the count starts again for the tag under test.
    p.stage.surfaceClears = 0;
    p.tick();
    EXPECT_EQ(p.stage.surfaceClears, c.clears) << c.tag;
    EXPECT_EQ(p.stage.face, c.face) << c.tag;
    EXPECT_EQ(p.stage.dialogue, "") << c.tag;
    p.tick();
    EXPECT_EQ(p.stage.dialogue, "가") << c.tag;
  }
}

TEST(StoryReader, APauseWaitsAndAlternatesThePointerUntilAdvanced) {
  StoryPlayer p("가i\r나");
  p.tick();
  p.tick();
  EXPECT_EQ(p.state.waitingForKey, 1);
  EXPECT_EQ(p.stage.interval, kPausedMs);
  EXPECT_EQ(p.stage.pointer, "");  // the first picture comes with the first paused tick
  EXPECT_EQ(p.state.readPos, 2);

  for (const char* picture : {"wait1.ico", "wait2.ico", "wait1.ico"}) {
    p.tick();
    EXPECT_EQ(p.stage.pointer, picture);
    EXPECT_EQ(p.state.readPos, 2);
    EXPECT_EQ(p.stage.dialogue, "가");
  }
  // Three paused ticks flipped the phase from 0 to 1, 0 and 1, so the next picture would be wait2.
  EXPECT_EQ(p.state.waitIconPhase, 1);

  EXPECT_FALSE(advanceStory(p.state, p.stage));
  EXPECT_EQ(p.state.waitingForKey, 0);
  EXPECT_EQ(p.stage.interval, kTypingMs);
  EXPECT_EQ(p.stage.pointer, "");
  EXPECT_EQ(p.stage.dialogue, "");
  p.tick();
  p.tick();
  EXPECT_EQ(p.stage.dialogue, "\r나");
}

TEST(StoryReader, ThePointerPhaseCarriesOverToTheNextPause) {
  StoryPlayer p("i가i");
  p.tick();
  p.tick();  // wait1
  // Advancing removes the picture but leaves the phase at 1, which is why the second pause opens
  // with wait2.
  advanceStory(p.state, p.stage);
  p.tick();
  p.tick();
  ASSERT_EQ(p.state.waitingForKey, 1);
  p.tick();
  EXPECT_EQ(p.stage.pointer, "wait2.ico");
}

TEST(StoryReader, AdvancingWhileTypingOnlySpeedsUp) {
  StoryPlayer p("가나");
  p.tick();
  EXPECT_FALSE(advanceStory(p.state, p.stage));
  EXPECT_EQ(p.stage.interval, kFastTypingMs);
  EXPECT_EQ(p.stage.dialogue, "가");
  EXPECT_EQ(p.state.waitingForKey, 0);
}

TEST(StoryReader, TheEndMarkerPausesAndTheNextAdvanceEndsTheChapter) {
  StoryPlayer p("가z나");
  p.tick();
  p.tick();
  EXPECT_EQ(p.state.chapterEnded, 1);
  EXPECT_EQ(p.state.waitingForKey, 1);
  EXPECT_EQ(p.stage.interval, kPausedMs);
  p.tick();
  EXPECT_EQ(p.stage.pointer, "wait1.ico");
  // True tells the caller that the chapter is over; advancing past an ordinary pause gives false.
  EXPECT_TRUE(advanceStory(p.state, p.stage));
  EXPECT_EQ(p.stage.dialogue, "");
}

// A group the text never closes is dropped: nothing runs, and the reader stands at the end.
TEST(StoryReader, AGroupLeftOpenAtTheEndOfTheTextIsDropped) {
  // The first tick types 가 and the second swallows the rest: in 가(END5 readPos goes from 1 to 6.
  for (const char* text : {"가(삭제", "가(END5", "가(ibent", "가[오3", "가[지워", "가<x", "가(", "가<"}) {
    StoryPlayer p(text);
    // Set by hand, so that an unclosed face or clear tag that ran would show as a changed face.
    p.stage.face = 2;
    p.tick();
    p.tick();
    EXPECT_EQ(p.state.readPos, textLength(p.text)) << text;
    EXPECT_EQ(p.stage.terminal, "") << text;
    EXPECT_EQ(p.stage.portrait, "") << text;
    EXPECT_EQ(p.stage.face, 2) << text;
    EXPECT_TRUE(p.stage.dialogs.empty()) << text;
    EXPECT_FALSE(p.stage.quitCalled) << text;
    p.tick();
    EXPECT_EQ(p.stage.dialogue, "가") << text;
  }
}

TEST(StoryReader, AFarJumpLeavesTheReaderPastTheEnd) {
  StoryPlayer p("(99넘어)가나");
  p.tick();
  // The group is 6 characters long and the jump counts from behind it: 6 + 99 = 105, in a text of
  // 8 characters. The next tick types nothing and still moves on to 106.
  EXPECT_EQ(p.state.readPos, 6 + 99);
  p.tick();
  EXPECT_EQ(p.stage.dialogue, "");
  EXPECT_EQ(p.state.readPos, 6 + 100);
}

}  // namespace
}  // namespace omok
