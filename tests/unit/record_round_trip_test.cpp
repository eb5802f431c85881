// The record language read and written by the same code: a line read and printed again is the
// same line, and a command printed and read again is the same command.
#include <gtest/gtest.h>

#include <set>

#include "record/Print.h"
#include "record/Script.h"

namespace omok::record {
namespace {

using K = Command::Kind;

Command parseOne(const std::string& text) {
  Script s(text);
  std::optional<Command> c = s.next();
  EXPECT_TRUE(c.has_value()) << text;
  return c.value_or(Command{});
}

std::string boardText() {
  std::string rows;
  for (int r = 0; r < kNamedCellSide; ++r)
    rows += std::string(r == 6 ? "3333331233333" : "3333333333333") + "\n";
  return "board\n" + rows.substr(0, rows.size() - 1);
}

// Every command in its one printed form.
const std::vector<std::string>& canonicalLines() {
  static const std::vector<std::string> lines{
      "seed -12",
      "random 0 0.5 0.1 0.999999 0.30000000000000004",
      "date 2024-02-29 23:05",
      "desktop 800 600",
      "file omoksave.dat \"651575427421\\r\\n\"",
      "file \"a name\" \"\"",
      "delete omoksave.dat",
      "set Form1.timelb.caption \"9999초\"",
      "set storyChapter 3",
      boardText(),
      "start",
      "start Form1",
      "start Form6 3",
      "click g6",
      "click m12",
      "click Form1.dasi(4)",
      "click Form4.Picture1(5)",
      "click Form6",
      "menu 에디터",
      "menu \"two words\"",
      "key Form1 13",
      "keydown Form7 27",
      "keyup Form1 83",
      "closebox Form5",
      "desktopclose Form3",
      "desktopclose Form7",
      "wait 0",
      "wait 1500",
      "waitfor Form7.introScene 3",
      "waitfor Form7.introScene 3 500",
      "answer ok",
      "answer yes",
      "answer no",
      "answer cancel",
      "answer \"별똥별\"",
      "answer \"\"",
      "print Form1.stage",
      "print board",
      "expect Form1.stage 1",
      "expect file(omoksave.dat) \"1\"",
      "trace effects",
  };
  return lines;
}

TEST(RecordLanguage, ALineReadAndPrintedIsTheSameLine) {
  for (const std::string& line : canonicalLines()) EXPECT_EQ(printCommand(parseOne(line)), line);
}

TEST(RecordLanguage, EveryVerbIsInTheRoundTrip) {
  std::set<K> seen;
  for (const std::string& line : canonicalLines()) seen.insert(parseOne(line).kind);
  for (int k = 0; k <= static_cast<int>(K::TraceEffects); ++k)
    EXPECT_TRUE(seen.contains(static_cast<K>(k))) << "no line of kind " << k;
}

TEST(RecordLanguage, ACommandPrintedAndReadIsTheSameCommand) {
  std::vector<Command> commands;
  for (int f = 0; f < kFormCount; ++f) {
    const FormId form = formAt(f);
    commands.push_back(Command::click(form, "Command1"));
    commands.push_back(Command::click(form, "dasi(4)"));
    commands.push_back(Command::background(form));
    commands.push_back(Command::keyDown(form, 65));
    commands.push_back(Command::keyUp(form, 0));
    commands.push_back(Command::closeBox(form));
    commands.push_back(Command::desktopClose(form));
  }
  commands.push_back(Command::start());
  commands.push_back(Command::menu("처음"));
  commands.push_back(Command::menu("a \"quoted\" name"));
  for (int r = 0; r < kNamedCellSide; ++r)
    for (int k = 0; k < kNamedCellSide; ++k)
      commands.push_back(Command::click(FormId::Game, cellControlName({r, k})));
  Command random;
  random.kind = K::Random;
  random.randoms = {0.0, 0x1.fffffffffffffp-1, 1e-300, 0.1 + 0.2};
  commands.push_back(random);
  Command text;
  text.kind = K::Answer;
  text.answer = {QueuedAnswer::Kind::Text, "탭\t\"따옴표\"\\ 끝\r\n"};
  commands.push_back(text);
  Command file;
  file.kind = K::File;
  file.name = "omoksave.dat";
  file.value = std::string("\x01\xff\r\n", 4);
  commands.push_back(file);
  for (const Command& c : commands) {
    const std::string line = printCommand(c);
    EXPECT_EQ(parseOne(line), c) << line;
  }
}

TEST(RecordLanguage, AGameScreenCellIsWrittenAsItsCellName) {
  EXPECT_EQ(printCommand(Command::click(FormId::Game, "g(6)")), "click g6");
  EXPECT_EQ(parseOne("click g6").name, "g(6)");
  // Only the game screen has cells; elsewhere such a name is a control like any other.
  EXPECT_EQ(printCommand(Command::click(formAt(3), "g(6)")), "click Form4.g(6)");
  EXPECT_EQ(printCommand(Command::click(FormId::Game, "g(13)")), "click Form1.g(13)");
}

TEST(RecordLanguage, ScreensAreNamedByNumberAsFarAsThereAreScreens) {
  for (int f = 0; f < kFormCount; ++f) EXPECT_EQ(parseFormName(formName(formAt(f))), formAt(f));
  for (const char* word : {"Form0", "Form", "Form01", "form1", "Form1x", "Form-1", "Form99999999999"})
    EXPECT_FALSE(parseFormName(word)) << word;
  EXPECT_FALSE(parseFormName("Form" + std::to_string(kFormCount + 1)));
}

}  // namespace
}  // namespace omok::record
