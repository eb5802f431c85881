/*
 * Checks what each bracketed story command does to the terminal, the dialogue, the boxes and the
 * reading position. A StoryPlayer holds a short text, the story state and a test stage; the tests
 * load typed answers, buttons or a clock into the stage, tick, and compare what it recorded. One
 * tick runs one whole command, and a command that shows nothing of its own still adds an empty
 * terminal line. Positions and lengths count characters, so a Korean syllable is one step.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/Settings.h"
#include "story/StoryCommands.h"
#include "story_test_stage.h"

namespace omok {
namespace {

using testing::StoryPlayer;

// Plays `text` to its end (or to the end of the program), passing every pause.
std::string played(StoryPlayer& p) {
  std::string all;
  // The bound leaves several ticks for each character and still ends the loop when a text never
  // quits. Ticking beyond the end of the text must therefore do no harm.
  for (std::size_t n = 0; n <= 4 * p.text.size() + 4; ++n) {
    if (p.tick() == StoryRun::Quit) break;
    if (p.state.waitingForKey == 1) advanceStory(p.state, p.stage);
  }
  return p.stage.dialogue;
}

// Command names match exactly, including case and spaces: "data", "v3" and "ibent " look like
// commands but are printed as text. Each printed line ends in "\r", and the state keeps the same
// text as the stage.
TEST(StoryCommands, AnythingElseIsPrintedUnchangedAsTheNextTerminalLine) {
  for (const char* command :
       {"예약안내:삐삐! 오늘은 나우누리에서", "BUSY", "C:\\>DATA", "<제 3장 -[p70]->", "깨끗 ", "퀴", "data",
        "end", "END6", "v3", "ibent ", "질문?", "~넘어", "", " mirusol <도토리> 끝났어..난 한건 올렸쥐."}) {
    StoryPlayer p(std::string("(첫줄)(") + command + ")");
    p.tick();
    p.tick();
    EXPECT_EQ(p.stage.terminal, std::string("첫줄\r") + command + "\r") << command;
    EXPECT_EQ(p.state.terminalText, p.stage.terminal);
    EXPECT_TRUE(p.stage.dialogs.empty()) << command;
  }
}

TEST(StoryCommands, ClearingTheTerminalLeavesOneEmptyLine) {
  StoryPlayer p("(가)(삭제)(나)");
  p.tick();
  p.tick();
  // The clearing command first empties the terminal and then prints its own empty line, so one
  // "\r" remains and the next line appears below it.
  EXPECT_EQ(p.stage.terminal, "\r");
  p.tick();
  EXPECT_EQ(p.stage.terminal, "\r나\r");
}

TEST(StoryCommands, ClearingTheDialogueAlsoPrintsAnEmptyLine) {
  StoryPlayer p("가나(깨끗)다");
  played(p);
  EXPECT_EQ(p.stage.dialogue, "다");
  EXPECT_EQ(p.stage.terminal, "\r");
}

// The question holds a "Q" of its own: the landing looks only behind the command.
constexpr const char* kQuizText = "(퀴즈:Q는?{힌트},정답!)맞아(~B넘어)Q.틀려(01넘어)B.끝";

TEST(StoryCommands, QuizRightAnswerGoesOnRightBehindTheCommand) {
  StoryPlayer p(kQuizText);
  p.stage.typed = {"정답"};
  EXPECT_EQ(played(p), "맞아끝");
  ASSERT_EQ(p.stage.dialogs.size(), 1u);
  EXPECT_EQ(p.stage.dialogs[0], "input Q는?{힌트} / 퀴즈 / ");
  EXPECT_EQ(p.stage.terminal, "\r\r");  // the quiz and the jump
}

TEST(StoryCommands, QuizAnyOtherAnswerSkipsTheFirstQAfterItAndOneMore) {
  // The comparison trims nothing, so a space anywhere makes the answer wrong. A cancelled box
  // (nullopt) is handled as a wrong answer too.
  const std::optional<std::string> wrong[] = {"정답 ", " 정답", "정 답", "", "Q", std::nullopt};
  for (const auto& typed : wrong) {
    StoryPlayer p(kQuizText);
    p.stage.typed = {typed};
    EXPECT_EQ(played(p), "틀려.끝") << typed.value_or("(cancel)");
  }
}

// The character right behind "퀴즈" is skipped whatever it is. The question then runs to the next
// comma and the answer from there to the first "!" or the end. So "퀴즈,a,b!" asks "a" and expects
// "b", and a doubled comma makes the answer ",답". Without that comma even an empty reply is wrong.
TEST(StoryCommands, MalformedQuizzes) {
  struct Case {
    const char* command;
    const char* prompt;
    const char* typed;
    bool right;
  };
  const Case cases[] = {
      {"퀴즈:질문,답!", "질문", "답", true},
      {"퀴즈:질문,답!뒤는무시", "질문", "답", true},
      {"퀴즈-질문,답!", "질문", "답", true},
      {"퀴즈:질문,답", "질문", "답", true},  // no "!": the answer runs to the end
      {"퀴즈:질문,답", "질문", "답!", false},
      {"퀴즈:질문,,답!", "질문", ",답", true},
      {"퀴즈:질문,!", "질문", "", true},
      {"퀴즈:질문", "질문", "", false},  // no ",": no answer is right
      {"퀴즈:질문", "질문", "질문", false},
      {"퀴즈", "", "", false},
      {"퀴즈:", "", "", false},
      {"퀴즈,a,b!", "a", "b", true},
  };
  for (const Case& c : cases) {
    StoryPlayer p(std::string("(") + c.command + ")맞(~B넘어)Q.틀(01넘어)B.");
    p.stage.typed = {c.typed};
    EXPECT_EQ(played(p), c.right ? "맞" : "틀.") << c.command << " / " << c.typed;
    ASSERT_EQ(p.stage.dialogs.size(), 1u);
    EXPECT_EQ(p.stage.dialogs[0], std::string("input ") + c.prompt + " / 퀴즈 / ") << c.command;
  }
}

TEST(StoryCommands, AWrongAnswerWithNoQAfterItSkipsTheRestOfTheText) {
  StoryPlayer p("(퀴즈:질문,답!)가나다");
  p.tick();
  // A position equal to the text length means everything has been read.
  EXPECT_EQ(p.state.readPos, textLength(p.text));
  EXPECT_EQ(played(p), "");
}

// "~X넘어" goes to the first X behind the command and skips one more character: in "나가다라" a jump to
// "가" also drops "다" and leaves "라". Two digits skip exactly that many characters, so 01 before
// "B.가" leaves ".가". Anything written after "넘어" is ignored, even a letter that could be a label.
TEST(StoryCommands, Jumps) {
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"(~B넘어)가B.나", "나"},  {"(~B넘어)가B\r나", "나"},  {"(~가넘어)나가다라", "라"},
      {"(~B넘어)가나다", ""},  // no label: the rest of the text is skipped
      {"(01넘어)B.가", ".가"},   {"(03넘어)가나다라", "라"}, {"(12넘어)0123456789ab가", "가"},
      {"(00넘어)가", "가"},      {"(1x넘어)가", "가"},  // not two digits: nothing moves
      {"(x1넘어)가", "가"},      {"(AB넘어)가", "가"},       {"(01넘어 더)가나", "나"},
      {"(~B넘어Q)가B.나", "나"},
  };
  for (const Case& c : cases) {
    StoryPlayer p(c.text);
    EXPECT_EQ(played(p), c.shown) << c.text;
    EXPECT_EQ(p.stage.terminal, "\r") << c.text;
  }
}

TEST(StoryCommands, DateLineHasNoLeadingZeros) {
  struct Case {
    DateTime when;
    const char* line;
  };
  // The fields are year, month, day, hour and minute; only the middle three are printed. The hour
  // is not rounded, so 23:59 still reads 23.
  const Case cases[] = {
      {{2024, 3, 5, 7, 8}, "지금은 3월 5일 7시 입니다.\r"},
      {{1999, 12, 25, 0, 30}, "지금은 12월 25일 0시 입니다.\r"},
      {{2001, 10, 31, 23, 59}, "지금은 10월 31일 23시 입니다.\r"},
  };
  for (const Case& c : cases) {
    StoryPlayer p("(DATA)");
    p.stage.clock = c.when;
    p.tick();
    EXPECT_EQ(p.stage.terminal, c.line);
  }
}

// "No" shows "아니" and jumps past "A" and the "\r" to "끝". "Yes" starts behind that jump, shows
// ".예", then steps over "A" alone, so the "\r" stays in its dialogue.
constexpr const char* kQuestionText = "(질문)아니(~A넘어).예(01넘어)A\r끝";

TEST(StoryCommands, QuestionNoGoesOnBehindTheCommand) {
  StoryPlayer p(kQuestionText);
  p.stage.buttons = {Answer::No};
  EXPECT_EQ(played(p), "아니끝");
  ASSERT_EQ(p.stage.dialogs.size(), 1u);
  EXPECT_EQ(p.stage.dialogs[0], "message 애철한질문 / 플레이어님도 저를 싫어하나요?T_T");
}

TEST(StoryCommands, QuestionYesPlaysTheReplyBehindTheJumpOverIt) {
  StoryPlayer p(kQuestionText);
  p.stage.buttons = {Answer::Yes};
  p.tick();
  // Four characters of "(질문)", two of "아니" and six of the jump make 12 read. Unlike a label jump,
  // this landing skips no extra character.
  EXPECT_EQ(p.state.readPos, 12);  // the ")" of "(~A넘어)"
  EXPECT_EQ(played(p), ".예\r끝");
}

// The jump here aims at "B" rather than "A", so it marks no reply and "Yes" plays the same text as
// "No".
TEST(StoryCommands, QuestionYesWithNoReplyWrittenGoesOnBehindTheCommand) {
  StoryPlayer p("(질문)가나(~B넘어)B.다");
  p.stage.buttons = {Answer::Yes};
  EXPECT_EQ(played(p), "가나다");
}

// Only the length counts: five Korean syllables pass although they are no number. A cancelled box
// acts like an empty entry, and the dial line is printed even after a warning.
TEST(StoryCommands, DialUpWarnsUnlessFiveOrEightCharacters) {
  struct Case {
    std::optional<std::string> typed;
    bool warns;
    const char* printed;
  };
  const Case cases[] = {
      {"01410", false, "ATDT01410\r"},
      {"01234567", false, "ATDT01234567\r"},
      {"가나다라마", false, "ATDT가나다라마\r"},
      {"123", true, "ATDT123\r"},
      {"123456", true, "ATDT123456\r"},
      {"", true, "ATDT\r"},
      {std::nullopt, true, "ATDT\r"},
  };
  for (const Case& c : cases) {
    StoryPlayer p("(ibent)");
    p.stage.typed = {c.typed};
    p.tick();
    EXPECT_EQ(p.stage.terminal, c.printed);
    std::vector<std::string> dialogs{"input 접속할 전화번호를 입력하세요 / 통신접속 / " + p.stage.number};
    if (c.warns) dialogs.push_back("message ^^ / 번호는 맞는건가요?");
    EXPECT_EQ(p.stage.dialogs, dialogs) << c.printed;
  }
}

// Nothing is trimmed or repaired: " 1234" has five characters, but the space is no digit, so the
// default is used. "00000" is accepted.
TEST(StoryCommands, AccessNumberIsFiveDigitsFromTheEnvironmentOrTheDefault) {
  const std::pair<const char*, const char*> cases[] = {
      {nullptr, "01410"},  {"12345", "12345"}, {"00000", "00000"}, {"1234", "01410"},
      {"123456", "01410"}, {"12a45", "01410"}, {"", "01410"},      {" 1234", "01410"},
  };
  for (auto [value, number] : cases) {
    const std::optional<std::string_view> given =
        value ? std::optional<std::string_view>(value) : std::nullopt;
    EXPECT_EQ(accessNumberFrom(given), number) << (value ? value : "(unset)");
    // Stands in for the environment: it answers for the access number's variable alone, and an
    // unset case gives nullopt for every name.
    const Settings s = withEnvironment({}, [&](const char* name) -> std::optional<std::string> {
      if (std::string_view(name) == kAccessNumberVariable && value) return value;
      return std::nullopt;
    });
    EXPECT_EQ(s.accessNumber, number) << (value ? value : "(unset)");
  }
  EXPECT_EQ(kDefaultAccessNumber.size(), 5u);
  EXPECT_EQ(Settings{}.accessNumber, "01410");
}

TEST(StoryCommands, TheDialUpBoxOffersTheStagesNumber) {
  StoryPlayer p("(ibent)");
  p.stage.number = "98765";
  p.stage.typed = {"98765"};
  p.tick();
  EXPECT_EQ(p.stage.dialogs,
            std::vector<std::string>{"input 접속할 전화번호를 입력하세요 / 통신접속 / 98765"});
}

// "V3" and "TV" are accepted in any mix of upper and lower case, but with no extra space. The
// typed text is printed as it is, so "V3 " leaves two spaces before "c:".
TEST(StoryCommands, VirusScanWarnsUnlessAKnownVaccine) {
  struct Case {
    std::optional<std::string> typed;
    bool warns;
    const char* printed;
  };
  const Case cases[] = {
      {"V3", false, "V3 c: /a\r"},  {"v3", false, "v3 c: /a\r"},      {"TV", false, "TV c: /a\r"},
      {"Tv", false, "Tv c: /a\r"},  {"tV", false, "tV c: /a\r"},      {"tv", false, "tv c: /a\r"},
      {"V3 ", true, "V3  c: /a\r"}, {"v 3", true, "v 3 c: /a\r"},     {"V4", true, "V4 c: /a\r"},
      {"", true, " c: /a\r"},       {std::nullopt, true, " c: /a\r"},
  };
  for (const Case& c : cases) {
    StoryPlayer p("(V3)");
    p.stage.typed = {c.typed};
    p.tick();
    EXPECT_EQ(p.stage.terminal, c.printed);
    std::vector<std::string> dialogs{"input 바이러스 프로그램을 입력하세요 / 복구 / V3"};
    if (c.warns) dialogs.push_back("message ^^ / 백신프로그램을 잘못 입력 하신것 같아요^^");
    EXPECT_EQ(p.stage.dialogs, dialogs) << c.printed;
  }
}

// END to END4 each print the same "END" in a darker colour, from white to black, and each clearing
// between them keeps the colour, which makes the word flash. END5 prints nothing and quits, so the
// "가" behind it is never typed.
TEST(StoryCommands, TheEndingFlashesEndWhileItFadesThenEndsTheProgram) {
  struct Step {
    const char* terminal;
    Color color;
  };
  const Color white{255, 255, 255}, grey{192, 192, 192}, dark{128, 128, 128}, black{0, 0, 0};
  const Step steps[] = {
      {"\rEND\r", white}, {"\r", white}, {"\rEND\r", grey},  {"\r", grey},
      {"\rEND\r", dark},  {"\r", dark},  {"\rEND\r", black}, {"\r", black},
  };
  StoryPlayer p("(삭제)(END)(삭제)(END2)(삭제)(END3)(삭제)(END4)(삭제)(END5)가");
  p.tick();
  // The clearing before the first END must not switch the look or the tick interval; that starts
  // with END itself.
  EXPECT_FALSE(p.stage.endingLook);
  EXPECT_EQ(p.stage.interval, kTypingMs);
  for (const Step& s : steps) {
    ASSERT_EQ(p.tick(), StoryRun::Going);
    EXPECT_EQ(p.stage.terminal, s.terminal);
    EXPECT_EQ(p.stage.terminalColor, s.color);
    EXPECT_TRUE(p.stage.endingLook);
    EXPECT_EQ(p.stage.interval, kEndingMs);
  }
  EXPECT_FALSE(p.stage.quitCalled);
  EXPECT_EQ(p.tick(), StoryRun::Quit);
  EXPECT_TRUE(p.stage.quitCalled);
  EXPECT_EQ(p.stage.terminal, "\r");  // nothing printed after the end
  EXPECT_EQ(p.state.terminalText, "\r");
  EXPECT_EQ(p.stage.dialogue, "");
}

}  // namespace
}  // namespace omok
