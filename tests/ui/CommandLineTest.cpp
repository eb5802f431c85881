#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ui/CommandLine.h"

namespace omok {
namespace {

struct Outcome {
  std::optional<int> status;
  std::string out, err;
};

Outcome answer(std::vector<const char*> args) {
  args.insert(args.begin(), "omok");
  std::ostringstream out, err;
  const std::optional<int> status =
      answerCommandLine(static_cast<int>(args.size()), args.data(), "1.2.3", out, err);
  return {status, out.str(), err.str()};
}

TEST(CommandLine, NoArgumentsStartTheGame) {
  const Outcome o = answer({});
  EXPECT_FALSE(o.status.has_value());
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "");
}

TEST(CommandLine, HelpAndVersionPrintOnStandardOutputAndSucceed) {
  for (const char* option : {"--help", "-h"}) {
    const Outcome o = answer({option});
    EXPECT_EQ(o.status, 0) << option;
    EXPECT_EQ(o.out.rfind("Usage: omok [OPTION]\n", 0), 0u) << option;
    EXPECT_NE(o.out.find("--version"), std::string::npos);
    EXPECT_NE(o.out.find("XDG_DATA_HOME"), std::string::npos);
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
       }) {
    const Outcome o = answer(c.args);
    EXPECT_EQ(o.status, 2) << c.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, c.err);
  }
}

}  // namespace
}  // namespace omok
