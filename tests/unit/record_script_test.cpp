// Reading scripts: words, commands and the line numbers of errors.
#include <gtest/gtest.h>

#include "record/Script.h"

namespace omok::record {
namespace {

using K = Command::Kind;

Command only(const std::string& text) {
  Script s(text);
  std::optional<Command> c = s.next();
  EXPECT_TRUE(c.has_value());
  EXPECT_FALSE(s.next().has_value());
  return c.value_or(Command{});
}

TEST(ScriptWords, QuotedWordsKeepSpacesAndEscapesAsWritten) {
  const std::vector<Word> w = splitWords("  expect  Form1.timelb.caption \"9 \\\"9\\\\ 초\"\t");
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].raw, "expect");
  EXPECT_EQ(w[1].raw, "Form1.timelb.caption");
  EXPECT_FALSE(w[1].quoted);
  EXPECT_EQ(w[2].raw, "\"9 \\\"9\\\\ 초\"");
  EXPECT_TRUE(w[2].quoted);
  EXPECT_EQ(splitWords("answer \"\"")[1].raw, "\"\"");
}

TEST(ScriptWords, BrokenTextsAreErrors) {
  for (const char* line :
       {"answer \"open", "answer \"bad \\q\"", "answer \"a\"b", "answer a\"b\"", "answer \"\\\""})
    EXPECT_THROW(splitWords(line), ScriptError) << line;
}

TEST(ScriptCommands, EachCommandReadsItsArguments) {
  Command c = only("seed -12");
  EXPECT_EQ(c.kind, K::Seed);
  EXPECT_EQ(c.number, -12);

  c = only("random 0 0.5 0.999999");
  EXPECT_EQ(c.kind, K::Random);
  EXPECT_EQ(c.randoms, (std::vector<double>{0, 0.5, 0.999999}));

  c = only("date 2024-02-29 23:05");
  EXPECT_EQ(c.kind, K::Date);
  EXPECT_EQ(std::vector<int>({c.date.year, c.date.month, c.date.day, c.date.hour, c.date.minute}),
            std::vector<int>({2024, 2, 29, 23, 5}));

  c = only("desktop 800 600");
  EXPECT_EQ(c.kind, K::Desktop);
  EXPECT_EQ(c.number, 800);
  EXPECT_EQ(c.number2, 600);

  c = only("file omoksave.dat \"651575427421\\r\\n\"");
  EXPECT_EQ(c.kind, K::File);
  EXPECT_EQ(c.name, "omoksave.dat");
  EXPECT_EQ(c.value, "651575427421\r\n");

  c = only("set Form1.timelb.caption \"9999초\"");
  EXPECT_EQ(c.kind, K::Set);
  EXPECT_EQ(c.name, "Form1.timelb.caption");
  EXPECT_EQ(c.value, "\"9999초\"");

  c = only("start");
  EXPECT_EQ(c.kind, K::Start);
  EXPECT_FALSE(c.hasForm);
  c = only("start Form6 3");
  EXPECT_TRUE(c.hasForm);
  EXPECT_EQ(c.form, FormId::Story);
  EXPECT_TRUE(c.hasNumber);
  EXPECT_EQ(c.number, 3);

  c = only("click m12");
  EXPECT_EQ(c.kind, K::ClickCell);
  EXPECT_EQ(c.name, "m(12)");
  EXPECT_EQ(c.cell, (CellName{12, 12}));
  c = only("click Form4.Picture1(5)");
  EXPECT_EQ(c.kind, K::Click);
  EXPECT_EQ(c.form, FormId::MiniGame);
  EXPECT_EQ(c.name, "Picture1(5)");
  c = only("click Form6");
  EXPECT_EQ(c.kind, K::ClickForm);
  EXPECT_EQ(c.form, FormId::Story);

  c = only("menu 에디터");
  EXPECT_EQ(c.kind, K::Menu);
  EXPECT_EQ(c.name, "에디터");

  c = only("keydown Form7 27");
  EXPECT_EQ(c.kind, K::KeyDown);
  EXPECT_EQ(c.form, FormId::Intro);
  EXPECT_EQ(c.number, 27);

  c = only("waitfor Form7.introScene 3");
  EXPECT_EQ(c.kind, K::WaitFor);
  EXPECT_EQ(c.number, 600000);
  EXPECT_EQ(only("waitfor Form7.introScene 3 500").number, 500);

  EXPECT_EQ(only("answer \"별똥별\"").answer.kind, QueuedAnswer::Kind::Text);
  EXPECT_EQ(only("answer \"별똥별\"").answer.text, "별똥별");
  EXPECT_EQ(only("answer cancel").answer.kind, QueuedAnswer::Kind::Cancel);
  EXPECT_EQ(only("print board").kind, K::PrintBoard);
  EXPECT_EQ(only("print Form1.stage").kind, K::Print);
  EXPECT_EQ(only("   expect Form1.stage 1  ").where.text, "expect Form1.stage 1");
}

TEST(ScriptCommands, BlankLinesAndCommentsAreSkippedAndLinesKeepTheirNumbers) {
  Script s("# heading\n\n   \t\nwait 5\r\n  # indented comment\nprint storyChapter");
  std::optional<Command> a = s.next();
  std::optional<Command> b = s.next();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->where.line, 4);
  EXPECT_EQ(a->where.text, "wait 5");
  EXPECT_EQ(b->where.line, 6);
  EXPECT_FALSE(s.next());
}

TEST(ScriptCommands, ABoardTakesTheNextThirteenRows) {
  std::string text = "board\n";
  for (int r = 0; r < 13; ++r) text += (r == 6 ? "3333331233333" : "3333333333333") + std::string("\n");
  text += "print board\n";
  Script s(text);
  std::optional<Command> c = s.next();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind, K::Board);
  EXPECT_EQ(c->boardRows.substr(6 * 14, 14), "3333331233333\n");
  EXPECT_EQ(c->boardRows.size(), 13u * 14u);
  std::optional<Command> next = s.next();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->kind, K::PrintBoard);
  EXPECT_EQ(next->where.line, 15);
}

TEST(ScriptCommands, MalformedLinesAreErrorsOnTheirLine) {
  const char* bad[] = {
      "frobnicate",
      "\"wait\" 5",
      "seed",
      "seed x",
      "random",
      "random 1",
      "random -0.1",
      "random 0.5 abc",
      "random nan",
      "date 2001-02-29 00:00",
      "date 2000-01-01 24:00",
      "date 2000-1-1 0:00",
      "desktop 1024",
      "desktop 0 768",
      "file a.txt unquoted",
      "file \"\" \"x\"",
      "delete",
      "set Form1.stage",
      "board 3",
      "start Form8",
      "start Form1 3",
      "start Form6 x",
      "click",
      "click Form9.x",
      "click Form1.",
      "click n3",
      "click a13",
      "menu",
      "key Form1",
      "key Form1 abc",
      "keyup Form1 -1",
      "closebox",
      "wait",
      "wait -5",
      "wait 1.5",
      "waitfor Form1.stage",
      "waitfor Form1.stage 1 soon",
      "answer maybe",
      "answer",
      "print",
      "print \"Form1.stage\"",
      "expect Form1.stage",
      "expect Form1.stage 1 2",
      "trace",
      "trace music",
      "trace \"effects\"",
      "trace effects now",
  };
  for (const char* line : bad) {
    Script s(std::string("wait 1\n\n") + line + "\nwait 2\n");
    ASSERT_TRUE(s.next());
    try {
      s.next();
      ADD_FAILURE() << "accepted: " << line;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line, 3) << line;
    }
  }
}

TEST(ScriptCommands, ABrokenBoardRowIsReportedOnItsOwnLine) {
  struct Case {
    std::string rows;
    int line;
  };
  const std::string good = "3333333333333\n";
  std::string twelve;
  for (int i = 0; i < 12; ++i) twelve += good;
  const Case cases[] = {
      {good + good + "333333333333\n" + twelve, 4},  // twelve digits
      {good + "3333333333336\n" + twelve, 3},        // a code beyond 5
      {good + "0333333333333\n" + twelve, 3},        // code 0
      {twelve, 1},                                   // the script ends first: the board line itself
      {good + "33333 33333333\n" + twelve, 3},       // a space inside
  };
  for (const Case& c : cases) {
    Script s("board\n" + c.rows);
    try {
      s.next();
      ADD_FAILURE() << "accepted board ending at line " << c.line;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line, c.line);
    }
  }
}

// A script handed out a few bytes at a time, as a pipe may; it fails after its bytes when told to.
class Trickle final : public ScriptSource {
 public:
  Trickle(std::string text, std::size_t step, bool failAtEnd = false)
      : text_(std::move(text)), step_(step), failAtEnd_(failAtEnd) {}
  std::size_t read(char* buffer, std::size_t size) override {
    if (pos_ == text_.size() && failAtEnd_) throw ScriptError("cannot read the script");
    const std::size_t n = text_.copy(buffer, std::min(size, step_), pos_);
    pos_ += n;
    return n;
  }
  std::size_t pos() const { return pos_; }

 private:
  std::string text_;
  std::size_t step_;
  bool failAtEnd_;
  std::size_t pos_ = 0;
};

std::vector<std::pair<int, std::string>> commandsOf(Script& s) {
  std::vector<std::pair<int, std::string>> seen;
  while (std::optional<Command> c = s.next()) seen.emplace_back(c->where.line, c->where.text);
  return seen;
}

TEST(ScriptReading, LinesSplitAcrossReadsKeepTheirTextAndNumbers) {
  std::string text = "\xEF\xBB\xBFwait 5\r\n# note\n\nboard\n";
  for (int r = 0; r < 13; ++r) text += "3333333333333\n";
  text += "print storyChapter\nexpect storyChapter 0";
  Script whole(text);
  const auto want = commandsOf(whole);
  ASSERT_EQ(want.size(), 4u);
  EXPECT_EQ(want[0], (std::pair<int, std::string>{1, "wait 5"}));
  EXPECT_EQ(want[2].first, 18);
  for (std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{64}}) {
    Trickle source(text, step);
    Script s(source);
    EXPECT_EQ(commandsOf(s), want) << "read " << step << " bytes at a time";
  }
}

TEST(ScriptReading, TheScriptIsReadOnlyAsFarAsItRuns) {
  std::string text = "wait 1\n";
  while (text.size() < 4 * kLongestLineBytes) text += "wait 2\n";
  Trickle trickle(text, 4096);
  Script s(trickle);
  ASSERT_TRUE(s.next());
  // The first command runs before more than a piece of the script has been read.
  EXPECT_LE(trickle.pos(), std::size_t{1} << 16);
}

TEST(ScriptReading, ALineTooLongIsAnErrorOnItsLineWithoutWaitingForItsEnd) {
  struct Case {
    std::string text;
    int line;
  };
  const std::string longest(kLongestLineBytes, 'x');
  const Case cases[] = {
      {"wait 1\n" + longest + "x\nwait 2\n", 2},                 // ended, one byte too long
      {"wait 1\n\n" + longest + longest, 3},                     // no line end at all
      {"board\n" + std::string(kLongestLineBytes + 1, '3'), 2},  // inside a board
  };
  for (const Case& c : cases) {
    Trickle source(c.text, 1 << 16);
    Script s(source);
    try {
      while (s.next()) {
      }
      ADD_FAILURE() << "accepted a line of line " << c.line;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line, c.line);
      EXPECT_NE(std::string(e.what()).find("longer than"), std::string::npos) << e.what();
    }
  }
  // A line of exactly the bound is read (it is then an unknown command).
  Script atBound("wait 1\n" + longest);
  ASSERT_TRUE(atBound.next());
  try {
    atBound.next();
    ADD_FAILURE() << "the long line was not read";
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()).substr(0, 15), "unknown command");
  }
}

TEST(ScriptReading, AReadThatFailsIsAnErrorOnTheLineBeingRead) {
  Trickle source("wait 1\n\nwait 2\nwai", 3, true);
  Script s(source);
  ASSERT_TRUE(s.next());
  ASSERT_TRUE(s.next());
  try {
    s.next();
    ADD_FAILURE() << "the failed read was not told";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line, 4);
  }
}

TEST(ScriptReading, EveryLineIsWatchedAndTheRestCanBeSkipped) {
  Trickle source("# a\nwait 1\n\nwait 2\r\n# z", 5);
  Script s(source);
  std::vector<std::pair<int, std::string>> watched;
  s.watchLines([&](std::string_view line, int number) { watched.emplace_back(number, std::string(line)); });
  ASSERT_TRUE(s.next());
  s.skipRest();
  EXPECT_FALSE(s.next());
  const std::vector<std::pair<int, std::string>> want{
      {1, "# a"}, {2, "wait 1"}, {3, ""}, {4, "wait 2\r"}, {5, "# z"}};
  EXPECT_EQ(watched, want);
}

}  // namespace
}  // namespace omok::record
