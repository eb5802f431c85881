#include "story/StoryCommands.h"

#include <algorithm>
#include <array>
#include <optional>

#include "story/Utf8.h"

namespace omok {

namespace {

struct CommandRun {
  std::u32string_view text;
  StoryState& state;
  StoryStage& stage;
  std::u32string result;
};

// Moves readPos from the command's ")" to the first `label` and one further, so the next tick
// skips the label and the character after it. With no such label the rest of the text is
// skipped.
void landBehind(CommandRun& run, char32_t label) {
  const std::size_t from = static_cast<std::size_t>(run.state.readPos - 1);
  const std::size_t at = run.text.find(label, from);
  run.state.readPos = at == std::u32string_view::npos ? textLength(run.text) : static_cast<int>(at) + 2;
}

bool quiz(CommandRun& run) {
  // "퀴즈", one separator, the question up to ",", the answer up to "!".
  const std::u32string_view command = run.result;
  const std::u32string_view body = command.size() > 3 ? command.substr(3) : std::u32string_view{};
  const std::size_t comma = body.find(U',');
  const std::u32string_view question = body.substr(0, comma);
  std::optional<std::u32string_view> answer;  // a quiz without its "," has no right answer
  if (comma != std::u32string_view::npos) {
    const std::u32string_view rest = body.substr(comma + 1);
    answer = rest.substr(0, rest.find(U'!'));
  }
  const std::u32string typed = decodeUtf8(run.stage.input(encodeUtf8(question), "퀴즈", "").value_or(""));
  if (!answer || typed != *answer) landBehind(run, U'Q');
  run.result.clear();
  return true;
}

bool clearTerminal(CommandRun& run) {
  run.state.terminalText.clear();
  run.result.clear();
  return true;
}

bool date(CommandRun& run) {
  const DateTime t = run.stage.now();
  run.result = decodeUtf8("지금은 " + std::to_string(t.month) + "월 " + std::to_string(t.day) + "일 " +
                          std::to_string(t.hour) + "시 입니다.");
  return true;
}

// The reply written for "Yes" follows the first "(~A넘어)" after the question, the jump that
// the "No" path takes over it.
constexpr std::u32string_view kYesReply = U"(~A넘어)";

bool question(CommandRun& run) {
  const Answer answer = run.stage.message("애철한질문", "플레이어님도 저를 싫어하나요?T_T", Buttons::YesNo);
  if (answer == Answer::Yes) {
    const std::size_t at = run.text.find(kYesReply, static_cast<std::size_t>(run.state.readPos));
    if (at != std::u32string_view::npos) run.state.readPos = static_cast<int>(at + kYesReply.size());
  }
  run.result.clear();
  return true;
}

bool isDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

bool jump(CommandRun& run) {
  const char32_t a = run.result[0], b = run.result[1];
  if (a == U'~') {
    landBehind(run, b);
  } else if (isDigit(a) && isDigit(b)) {
    const int n = static_cast<int>((a - U'0') * 10 + (b - U'0'));
    run.state.readPos = std::min(run.state.readPos + n, kReadPosLimit);
  }  // any other argument does not move
  run.result.clear();
  return true;
}

bool dialUp(CommandRun& run) {
  const std::u32string typed = decodeUtf8(
      run.stage.input("접속할 전화번호를 입력하세요", "통신접속", run.stage.accessNumber()).value_or(""));
  if (typed.size() != 5 && typed.size() != 8) run.stage.message("^^", "번호는 맞는건가요?", Buttons::Ok);
  run.result = U"ATDT" + typed;
  return true;
}

bool virusScan(CommandRun& run) {
  static constexpr std::array<std::string_view, 6> kVaccines{"v3", "V3", "TV", "Tv", "tV", "tv"};
  const std::string typed = run.stage.input("바이러스 프로그램을 입력하세요", "복구", "V3").value_or("");
  if (std::find(kVaccines.begin(), kVaccines.end(), typed) == kVaccines.end())
    run.stage.message("^^", "백신프로그램을 잘못 입력 하신것 같아요^^", Buttons::Ok);
  run.result = decodeUtf8(typed) + U" c: /a";
  return true;
}

bool endingBegins(CommandRun& run) {
  run.stage.setInterval(kEndingMs);
  run.stage.terminalEndingLook();
  run.stage.setTerminalColor(consoleColor(15));
  run.result = U"END";
  return true;
}

template <int kColor>
bool endingFades(CommandRun& run) {
  run.stage.setTerminalColor(consoleColor(kColor));
  run.result = U"END";
  return true;
}

bool endProgram(CommandRun& run) {
  run.stage.quit();
  return false;
}

bool print(CommandRun& run) {
  run.state.terminalText += encodeUtf8(run.result);
  run.state.terminalText += '\r';
  run.stage.showTerminal(run.state.terminalText);
  return true;
}

bool clearDialogue(CommandRun& run) {
  run.stage.clearDialogue();
  run.result.clear();
  return true;
}

using Test = bool (*)(std::u32string_view result);

template <const std::u32string_view& kWord>
bool is(std::u32string_view result) {
  return result == kWord;
}

constexpr std::u32string_view kClean = U"깨끗", kQuiz = U"퀴즈", kErase = U"삭제", kDate = U"DATA",
                              kQuestion = U"질문", kJump = U"넘어", kDialUp = U"ibent", kVirus = U"V3",
                              kEnd = U"END", kEnd2 = U"END2", kEnd3 = U"END3", kEnd4 = U"END4",
                              kEnd5 = U"END5";

bool isQuiz(std::u32string_view r) {
  return r.substr(0, kQuiz.size()) == kQuiz;
}
bool isJump(std::u32string_view r) {
  return r.size() >= 4 && r.substr(2, 2) == kJump;
}
bool always(std::u32string_view) {
  return true;
}

struct CommandTest {
  Test matches;
  bool (*run)(CommandRun&);  // false when the program has ended
};

// Every command passes these tests in order; each sees the result as the earlier ones left it.
constexpr CommandTest kCommandTests[] = {
    {is<kClean>, clearDialogue},  // 1 clear the dialogue
    {isQuiz, quiz},               // 2 quiz
    {is<kErase>, clearTerminal},  // 3 clear the terminal
    {is<kDate>, date},            // 4 date line
    {is<kQuestion>, question},    // 5 Yes/No question
    {isJump, jump},               // 6 jump
    {is<kDialUp>, dialUp},        // 7 dial-up
    {is<kVirus>, virusScan},      // 8 virus scan
    {is<kEnd>, endingBegins},     // 9 the ending begins
    {is<kEnd2>, endingFades<7>},  // 10 light grey
    {is<kEnd3>, endingFades<8>},  // 11 dark grey
    {is<kEnd4>, endingFades<0>},  // 12 black
    {is<kEnd5>, endProgram},      // 13 end of the program
    {always, print},              // 14 print the result
};

}  // namespace

StoryRun runStoryCommand(std::u32string_view command, std::u32string_view text, StoryState& state,
                         StoryStage& stage) {
  CommandRun run{text, state, stage, std::u32string(command)};
  for (const CommandTest& test : kCommandTests) {
    if (test.matches(run.result) && !test.run(run)) return StoryRun::Quit;
  }
  return StoryRun::Going;
}

}  // namespace omok
