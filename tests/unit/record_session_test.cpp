// Where the session record puts what the game read, so that the replay has it ready in time.
#include <gtest/gtest.h>

#include <sstream>

#include "record/SessionRecord.h"

namespace omok::record {
namespace {

constexpr const char* kHeading = "# omok session record: replay with omok-sim\n";

struct Session {
  std::ostringstream out;
  SessionRecord record{out};

  void event(std::int64_t at, const Command& c) {
    record.eventStarted(at);
    record.eventDone(c);
  }
  std::string text() const { return std::string(out.str()).substr(std::string(kHeading).size()); }
};

TEST(SessionRecord, WhatATickReadGoesInOneMillisecondBeforeTheTick) {
  // The replay's `wait` runs every tick due up to its end: a set-up for a tick at 1000 must be
  // in place by 999, or the tick would read the old value.
  Session s;
  s.event(500, Command::start());
  s.record.date({2001, 2, 3, 4, 5}, 1500);
  s.record.fileRead("omoksave.dat", "7", 1500);
  s.record.desktop(800, 600, 1700);
  s.event(2500, Command::click(FormId::Game, "g(6)"));
  EXPECT_EQ(s.text(),
            "start\n"
            "wait 999\n"
            "date 2001-02-03 04:05\n"
            "file omoksave.dat \"7\"\n"
            "wait 200\n"
            "desktop 800 600\n"
            "wait 801\n"
            "click g6\n");
}

TEST(SessionRecord, WhatAnEventReadGoesInAtTheEventAndItsDrawsBeforeIt) {
  Session s;
  s.event(0, Command::start());
  s.record.eventStarted(1000);
  s.record.random(0.25);
  s.record.answer({QueuedAnswer::Kind::Yes, ""});
  s.record.date({2000, 1, 1, 0, 0}, 1000);
  s.record.fileRead("omoksave.dat", std::nullopt, 1000);
  s.record.eventDone(Command::keyDown(formAt(6), 27));
  EXPECT_EQ(s.text(),
            "start\n"
            "random 0.25\n"
            "answer yes\n"
            "wait 1000\n"
            "date 2000-01-01 00:00\n"
            "delete omoksave.dat\n"
            "keydown Form7 27\n");
}

TEST(SessionRecord, AReadingTheReplayAlreadyKnowsIsNotWrittenAgain) {
  Session s;
  s.event(0, Command::start());
  s.record.date({2000, 1, 1, 0, 0}, 10);
  // Two minutes later the replay's clock has moved on by itself.
  s.record.date({2000, 1, 1, 0, 2}, 10 + 2 * 60000);
  s.record.fileWritten("omoksave.dat", "8");
  s.record.fileRead("omoksave.dat", "8", 130000);
  s.record.desktop(1024, 768, 130000);
  s.record.desktop(1024, 768, 130001);
  s.record.finish(140000);
  EXPECT_EQ(s.text(),
            "start\n"
            "wait 9\n"
            "date 2000-01-01 00:00\n"
            "wait 129990\n"
            "desktop 1024 768\n"
            "wait 10001\n"
            "# end of the session\n");
  EXPECT_TRUE(s.record.finished());
}

TEST(SessionRecordCut, ARecordWithoutItsEndLineIsCutAtItsLastLineThatIsNotBlank) {
  struct Case {
    std::vector<std::string> lines;
    std::optional<int> cut;
  };
  const std::string first = SessionRecord::kFirstLine, end = SessionRecord::kEndLine;
  const Case cases[] = {
      {{first, "start Form1", "wait 6"}, 3},
      {{first, "start Form1", "wait 60000", "", " \t"}, 3},
      {{first + "\r", "start Form1\r", "\r"}, 2},
      {{first, "start Form1", end}, std::nullopt},
      {{first, "start Form1", end + "\r", "wait 5"}, std::nullopt},  // lines after the end change nothing
      {{first}, 1},
      {{"start Form1", "wait 6"}, std::nullopt},
      {{"# a script of my own", first, "wait 6"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SessionRecord::CutCheck check;
    for (std::size_t i = 0; i < c.lines.size(); ++i) check.line(c.lines[i], static_cast<int>(i) + 1);
    EXPECT_EQ(check.cutAt(), c.cut) << c.lines.size() << " lines from " << c.lines[0];
    EXPECT_EQ(check.open(), c.cut.has_value()) << c.lines.size() << " lines from " << c.lines[0];
  }
}

}  // namespace
}  // namespace omok::record
