/*
 * Checks the written chapters twice over: as raw text (line counts, exact lines, separators) and
 * as the player sees them when played. playChapter feeds one chapter to a StoryPlayer tick by
 * tick, answers the boxes that open and records the dialogue at each pause in a Playthrough, which
 * the later tests compare. In the text an "i" is a pause and a "z" is the end marker. Chapters 0
 * and 8 branch on quiz answers, while 1 to 7 run straight through.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "story/Chapters.h"
#include "story_test_stage.h"

namespace omok {
namespace {

using testing::StoryPlayer;

// A text with n carriage returns gives n + 1 pieces, so leading, trailing and doubled ones yield
// empty pieces: "\ra" gives "" and "a".
std::vector<std::string> splitOnCr(const std::string& text) {
  std::vector<std::string> pieces{""};
  for (char c : text) {
    if (c == '\r')
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  return pieces;
}

TEST(Chapters, LineCountsAndLineBreaks) {
  const int lines[kWrittenChapters] = {49, 15, 1, 7, 6, 2, 12, 8, 41};
  for (int k = 0; k < kWrittenChapters; ++k) {
    const std::string text = chapterText(k);
    std::vector<std::string> pieces = splitOnCr(text);
    // Chapter 0 opens with a line break that belongs to no line. The split turns it into an empty
    // first piece, which must go before the count of 49 and the index comparison can match.
    if (k == 0) {
      ASSERT_EQ(text.front(), '\r');
      pieces.erase(pieces.begin());
    } else {
      EXPECT_NE(text.front(), '\r') << k;
    }
    EXPECT_NE(text.back(), '\r') << k;
    EXPECT_EQ(text.find('\n'), std::string::npos) << k;
    // This and the next check are fatal because the loop below indexes both lists by the same i.
    ASSERT_EQ(static_cast<int>(pieces.size()), lines[k]) << "chapter " << k;
    ASSERT_EQ(chapterLines(k).size(), pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
      EXPECT_EQ(pieces[i], chapterLines(k)[i]) << k << ":" << i + 1;
  }
  // Chapter numbers outside 0 to 8, negative ones included, give an empty result.
  for (int k : {-1, 9, 10, 11}) {
    EXPECT_TRUE(chapterLines(k).empty()) << k;
    EXPECT_EQ(chapterText(k), "") << k;
  }
}

// Counts lines from 1 and does no range check, so n must lie between 1 and the chapter's line
// count.
std::string line(int chapter, int n) {
  return std::string(chapterLines(chapter)[static_cast<std::size_t>(n - 1)]);
}
std::string run(std::size_t n, char c) {
  return std::string(n, c);
}

TEST(Chapters, ExactRunsOfRepeatedCharacters) {
  EXPECT_EQ(line(0, 13), run(7, '-') + "스토리 시작" + run(7, '-') + "i");
  EXPECT_EQ(line(0, 38), "(삭제)(V3)(처리중" + run(15, '.') + ")(virus none.)헉..바이러스가 안 잡히네");
  EXPECT_EQ(line(8, 6), "-" + run(12, '_') + "-;;i");
  EXPECT_EQ(line(8, 9), "(" + run(31, '-') + ")(" + run(5, ' ') + "나우누리에 오신걸 환영합니다" +
                            run(6, ' ') + ")(" + run(31, '-') +
                            ")(도움말:H,상위화면:P>)그래 빨리 대화방으로 가자i");
  EXPECT_EQ(line(8, 12), "(삭제)(" + run(21, '-') + ")(1번 대화방<9/99> 빠라빠라빠라밤)(" + run(21, '-') +
                             ")(대화방입실:j>)엉! 왜 미팅방이 없지..");
  EXPECT_EQ(line(0, 39), "방법이 없을까..그래! ");
}

TEST(Chapters, TheOnlyBackslashStandsBetweenCAndTheAngle) {
  int backslashes = 0;
  for (int k = 0; k < kWrittenChapters; ++k)
    backslashes += static_cast<int>(std::ranges::count(chapterText(k), '\\'));
  EXPECT_EQ(backslashes, 1);
  EXPECT_EQ(line(0, 16), std::string("(삭제)(C:") + '\x5c' + ">DATA)(DATA)흠..그렇군.벌써.");
}

// Chapter 7 has one line more than chapter 3. Where chapter 3 stops at "z", chapter 7 needs an "i"
// to wait for a key and go on to its eighth line, which is why it has four pauses against three.
TEST(Chapters, ChapterSevenRepeatsChapterThreeWithAPauseForItsEnd) {
  EXPECT_EQ(line(7, 1), "[지워]" + line(3, 1));
  for (int n = 2; n <= 6; ++n) EXPECT_EQ(line(7, n), line(3, n)) << n;
  std::string last = line(3, 7);
  ASSERT_EQ(last.back(), 'z');
  last.back() = 'i';
  EXPECT_EQ(line(7, 7), last);
}

// A player that answers every quiz with `quizAnswer` and the question with `yes`; the dial-up
// and virus boxes are confirmed with their defaults.
struct Playthrough {
  std::vector<std::string> pauses;  // the dialogue as each pause shows it
  int pausesBeforeQuestion = -1;    // -1: no question asked
  std::string finalDialogue;
  bool quit = false;
  bool ended = false;  // by the end marker
};

// Plays one chapter until it quits, reaches the end marker or runs out of text. The answers are
// reloaded before each tick, because a tick may open a box and an earlier one may have used them
// up. If the guard runs out, neither quit nor ended is set, so tests that check those flags fail
// instead of hanging.
Playthrough playChapter(int chapter, const std::string& quizAnswer, bool yes = false) {
  StoryPlayer p(chapterText(chapter));
  Playthrough out;
  for (int guard = 0; guard < 10000; ++guard) {
    // Answers for whatever box the next tick may open.
    p.stage.typed = {quizAnswer};
    const std::size_t before = p.stage.dialogs.size();
    // The two boxes that offer a default text get it back.
    const std::u32string_view next = std::u32string_view(p.text).substr(
        std::min(static_cast<std::size_t>(p.state.readPos), p.text.size()));
    if (next.starts_with(U"(ibent)")) p.stage.typed = {p.stage.number};
    if (next.starts_with(U"(V3)")) p.stage.typed = {"V3"};
    p.stage.buttons = {yes ? Answer::Yes : Answer::No};
    if (p.tick() == StoryRun::Quit) {
      out.quit = true;
      break;
    }
    for (std::size_t d = before; d < p.stage.dialogs.size(); ++d)
      if (p.stage.dialogs[d].starts_with("message 애철한질문"))
        out.pausesBeforeQuestion = static_cast<int>(out.pauses.size());
    if (p.state.waitingForKey == 1) {
      // The dialogue is saved before advanceStory, since going on starts the next stretch with an
      // empty dialogue. The end marker also waits for a key, so its text is counted as a pause.
      out.pauses.push_back(p.stage.dialogue);
      if (advanceStory(p.state, p.stage)) {
        out.ended = true;
        break;
      }
    } else if (p.state.readPos > textLength(p.text)) {
      // Reading past the text without a pause means there is no end marker; ended stays false.
      break;
    }
  }
  out.finalDialogue = p.stage.dialogue;
  return out;
}

TEST(Chapters, PauseCounts) {
  struct Case {
    int chapter;
    const char* quizAnswer;
    std::size_t pauses;  // the end marker's included
  };
  // Chapter 8 is left out because it quits the program instead of reaching an end marker.
  const Case cases[] = {
      {0, "토롱오목", 24}, {0, "틀림", 24}, {1, "", 6}, {2, "", 1}, {3, "", 3},
      {4, "", 3},          {5, "", 1},      {6, "", 7}, {7, "", 4},
  };
  for (const Case& c : cases) {
    const Playthrough p = playChapter(c.chapter, c.quizAnswer);
    EXPECT_EQ(p.pauses.size(), c.pauses) << c.chapter;
    EXPECT_TRUE(p.ended) << c.chapter;
    EXPECT_FALSE(p.quit) << c.chapter;
  }
}

TEST(Chapters, TheEndingPausesFifteenTimesBeforeItsQuestionAndEndsTheProgram) {
  struct Case {
    const char* quizAnswer;
    bool yes;
    std::size_t pauses;
  };
  // A wrong answer skips the pause behind the quiz; "Yes" plays the shorter reply written for it.
  const Case cases[] = {{"은", false, 20}, {"금", false, 19}, {"", false, 19}, {"은", true, 18}};
  for (const Case& c : cases) {
    const Playthrough p = playChapter(8, c.quizAnswer, c.yes);
    EXPECT_EQ(p.pausesBeforeQuestion, 15) << c.quizAnswer << c.yes;
    EXPECT_EQ(p.pauses.size(), c.pauses) << c.quizAnswer << c.yes;
    EXPECT_TRUE(p.quit) << c.quizAnswer << c.yes;
    EXPECT_FALSE(p.ended);
  }
}

TEST(Chapters, TheEndingsRepliesToTheQuestion) {
  const Playthrough right = playChapter(8, "은");
  ASSERT_EQ(right.pauses.size(), 20u);
  // Fifteen pauses, 0 to 14, come before the question, so index 15 is the first that depends on
  // its answer.
  EXPECT_EQ(right.pauses[15], "\r나 삐짐이야 흑흑--\r설마 플레이어님은 안 그렇겠죠?");
  EXPECT_EQ(right.pauses[16], "\r아.기뻐~! 플레이어님은 저를 사랑하는군요.^^;");
  EXPECT_EQ(right.pauses[18], "\r감사의 뜻으로 재미있는 얘기 해드릴께요.\r쉬리의 성은 무엇일까요?^^");
  EXPECT_EQ(right.pauses[19],
            "\r맞았땅^^.와 대단하셔.시간이.벌써 가야겠다.^^.\r그럼 나중에 또 봐요~~.....빠이.");

  const Playthrough wrong = playChapter(8, "금");
  ASSERT_EQ(wrong.pauses.size(), 19u);
  // With the right answer, index 18 holds the riddle itself and 19 the praise. A wrong answer
  // skips the riddle's pause, so its reply moves up to 18 and the total drops to 19.
  EXPECT_EQ(wrong.pauses[18],
            "..아쉽게도 틀렸네요-_-\r답은 '은'인데-_-.앗.시간이.벌써 가야겠다.^^.\r"
            "그럼 나중에 또 봐요~~.....빠이.");
  EXPECT_EQ(wrong.finalDialogue, "\r");

  const Playthrough yes = playChapter(8, "은", true);
  ASSERT_EQ(yes.pauses.size(), 18u);
  EXPECT_EQ(yes.pauses[15], "--삐짐이예욥.재미있는.이야기해줄라구 했는데\r안 해야지-_-;");
  EXPECT_EQ(yes.pauses[16], "\r푸하하 널 누가 좋아해.");
  EXPECT_EQ(yes.pauses[17], "\r마자마자. 킥킥.");
  // This farewell is typed after the last pause and the program quits without waiting, so it
  // appears in finalDialogue and in no pause.
  EXPECT_EQ(yes.finalDialogue, "\r플레이어님이 날 시러하는데 그만 자야지\r그럼 빠이.=_=.......\r");
}

TEST(Chapters, TheOpeningQuizPaths) {
  const Playthrough right = playChapter(0, "토롱오목");
  const Playthrough wrong = playChapter(0, "토롱 오목");
  ASSERT_EQ(right.pauses.size(), 24u);
  ASSERT_EQ(wrong.pauses.size(), 24u);
  EXPECT_EQ(right.pauses[0], "\r안녕하세요.");
  EXPECT_EQ(right.pauses[3], "\r\r맞아따--;대단.. 말이 너무 많았네요--.");
  EXPECT_EQ(wrong.pauses[3], "..아쉽게도 틀렸네요-_-'토롱오목'인데\r.말이 너무 많았네요--.");
  // The two branches meet again after the quiz reply: whatever was answered, the remaining twenty
  // pauses must match.
  for (std::size_t i = 4; i < 24; ++i) EXPECT_EQ(right.pauses[i], wrong.pauses[i]) << i;
  EXPECT_EQ(right.pauses[23], "\r길고 짧은건 대고 봐야 한다!\r나도 예전엔 한 오목 했어!");
}

// No path shows a label a quiz or jump aims at, nor any character of a tag or a command.
TEST(Chapters, TheDialogueNeverShowsMarkupOrLabels) {
  std::vector<std::pair<std::string, Playthrough>> paths;
  for (int k = 0; k < kWrittenChapters; ++k) {
    paths.emplace_back("chapter " + std::to_string(k) + " right", playChapter(k, k == 0 ? "토롱오목" : "은"));
    paths.emplace_back("chapter " + std::to_string(k) + " wrong", playChapter(k, "틀림"));
  }
  paths.emplace_back("chapter 8 yes", playChapter(8, "은", true));
  for (const auto& [name, p] : paths) {
    std::vector<std::string> shown = p.pauses;
    shown.push_back(p.finalDialogue);
    for (std::string s : shown) {
      // "BBS" is real dialogue, and its letters would trip the search for the label "B" below.
      for (std::size_t at; (at = s.find("BBS")) != std::string::npos;) s.erase(at, 3);
      EXPECT_EQ(s.find_first_of("()<>[]QAB"), std::string::npos) << name << ": " << s;
    }
  }
}

// The text with every group "(...)", "[...]" and "<...>" taken out.
std::string withoutGroups(const std::string& text) {
  std::string out;
  // Holds the closing character being waited for, or 0 outside a group. Groups don't nest: inside
  // one, other brackets are plain text, so "(a[b)c" leaves "c". A group never closed swallows the
  // rest.
  char close = 0;
  for (char c : text) {
    if (close != 0) {
      if (c == close) close = 0;
    } else if (c == '(' || c == '[' || c == '<') {
      close = c == '(' ? ')' : c == '[' ? ']' : '>';
    } else {
      out += c;
    }
  }
  return out;
}

// Without jumps, each pause shows the text since the last pause with every group taken out.
TEST(Chapters, StraightChaptersShowTheirTextWithoutMarkup) {
  for (int k = 1; k <= 7; ++k) {
    std::vector<std::string> expected{""};
    // Each marker closes one expected pause and opens the next: "가i나z" gives "가", "나" and a last
    // empty entry, which is then dropped.
    for (char c : withoutGroups(chapterText(k))) {
      if (c == 'i' || c == 'z')
        expected.emplace_back();
      else
        expected.back() += c;
    }
    expected.pop_back();  // after the end marker nothing is shown
    EXPECT_EQ(playChapter(k, "").pauses, expected) << "chapter " << k;
  }
}

}  // namespace
}  // namespace omok
