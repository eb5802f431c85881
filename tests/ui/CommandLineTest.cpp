#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ui/shell/CommandLine.h"

namespace omok {
namespace {

struct Outcome {
  std::optional<int> status;
  std::string out, err;
  Settings options;
};

Outcome answer(std::vector<const char*> args) {
  args.insert(args.begin(), "omok");
  std::ostringstream out, err;
  Settings options;
  const std::optional<int> status =
      answerCommandLine(static_cast<int>(args.size()), args.data(), "1.2.3", out, err, options);
  return {status, out.str(), err.str(), options};
}

TEST(CommandLine, NoArgumentsStartTheGame) {
  const Outcome o = answer({});
  EXPECT_FALSE(o.status.has_value());
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "");
}

TEST(CommandLine, RecordAndNoMusicStartTheGameWithThoseOptions) {
  struct Case {
    std::vector<const char*> args;
    std::string record;
    bool music;
  };
  for (const Case& c : {
           Case{{}, "", true},
           Case{{"--no-music"}, "", false},
           Case{{"--record", "bug.sim"}, "bug.sim", true},
           Case{{"--record=my bug.sim", "--no-music"}, "my bug.sim", false},
           Case{{"--no-music", "--record", "-"}, "-", false},
       }) {
    const Outcome o = answer(c.args);
    EXPECT_FALSE(o.status.has_value()) << c.record;
    EXPECT_EQ(o.options.recordFile, c.record);
    EXPECT_EQ(o.options.music, c.music) << c.record;
    EXPECT_EQ(o.out + o.err, "");
  }
}

TEST(CommandLine, HelpAndVersionPrintOnStandardOutputAndSucceed) {
  for (const char* option : {"--help", "-h"}) {
    const Outcome o = answer({option});
    EXPECT_EQ(o.status, 0) << option;
    EXPECT_EQ(o.out.rfind("Usage: omok [OPTION]\n", 0), 0u) << option;
    EXPECT_NE(o.out.find("--version"), std::string::npos);
    EXPECT_NE(o.out.find("XDG_DATA_HOME"), std::string::npos);
    EXPECT_NE(o.out.find("--record FILE"), std::string::npos);
    EXPECT_NE(o.out.find("--no-music"), std::string::npos);
    EXPECT_EQ(o.err, "");
  }
  for (const char* option : {"--version", "-V"}) {
    const Outcome o = answer({option});
    EXPECT_EQ(o.status, 0) << option;
    EXPECT_EQ(o.out, "omok 1.2.3\n");
    EXPECT_EQ(o.err, "");
  }
}

TEST(CommandLine, AnythingElseIsOneLineOnStandardErrorAndStatusTwo) {
  struct Case {
    std::vector<const char*> args;
    const char* err;
  };
  for (const Case& c : {
           Case{{"--bogus"}, "omok: unknown option '--bogus' (try 'omok --help')\n"},
           Case{{"-x"}, "omok: unknown option '-x' (try 'omok --help')\n"},
           Case{{"board.txt"}, "omok: unexpected argument 'board.txt' (try 'omok --help')\n"},
           Case{{"-"}, "omok: unexpected argument '-' (try 'omok --help')\n"},
           Case{{"--help", "extra"},
                "omok: unexpected argument 'extra' after '--help' (try 'omok --help')\n"},
           Case{{"-V", "--help"}, "omok: unexpected argument '--help' after '-V' (try 'omok --help')\n"},
           Case{{"--bogus", "--help"}, "omok: unknown option '--bogus' (try 'omok --help')\n"},
           Case{{"--record"}, "omok: '--record' needs a file name (try 'omok --help')\n"},
           Case{{"--record="}, "omok: '--record' needs a file name (try 'omok --help')\n"},
           Case{{"--no-music", "--record", ""}, "omok: '--record' needs a file name (try 'omok --help')\n"},
           Case{{"--record", "a.sim", "b.sim"}, "omok: unexpected argument 'b.sim' (try 'omok --help')\n"},
           Case{{"--no-music", "--loud"}, "omok: unknown option '--loud' (try 'omok --help')\n"},
       }) {
    const Outcome o = answer(c.args);
    EXPECT_EQ(o.status, 2) << c.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, c.err);
  }
}

}  // namespace
}  // namespace omok
