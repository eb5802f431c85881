/*
 * Checks how answerCommandLine sorts an argument list into three results: start the game, print
 * something and succeed, or refuse. The tests reach it through answer(), which gives it string
 * streams and fresh Settings and returns what it produced as an Outcome. An empty status means the
 * game starts, 0 that help or the version was printed, 2 that the arguments were refused. Both
 * streams are checked, so text on the wrong one fails too.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ui/shell/CommandLine.h"

namespace omok {
namespace {

// An empty status is not the same as 0: comparing the optional with 0 fails when it is empty, so a
// start is never mistaken for an answer.
struct Outcome {
  std::optional<int> status;
  std::string out, err;
  Settings options;
};

// Takes the arguments without the program's name and puts one in front, as argv has it, so an
// empty list is passed on with a count of 1. Size and data are read after the insertion, since
// that may move the vector's storage.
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

TEST(CommandLine, RecordNoMusicAndNoEffectsStartTheGameWithThoseOptions) {
  struct Case {
    std::vector<const char*> args;
    std::string record;
    bool music;
    // Cases that leave this out expect the effects on; only those with a fourth value turn them
    // off.
    bool effects = true;
  };
  // In the case with -qwindowtitle, the --no-music after it is that option's value and not the
  // game's own option, so the music stays on.
  for (const Case& c : {
           Case{{}, "", true},
           Case{{"--no-music"}, "", false},
           Case{{"--record", "bug.sim"}, "bug.sim", true},
           Case{{"--record=my bug.sim", "--no-music"}, "my bug.sim", false},
           Case{{"--no-music", "--record", "-"}, "-", false},
           // Qt's own options, with their values, in any order among the game's.
           Case{{"-platform", "wayland", "--no-music"}, "", false},
           Case{{"--no-music", "--platform", "xcb:nomitshm", "-reverse"}, "", false},
           Case{{"-style=fusion", "--record", "a.sim", "-qwindowtitle", "--no-music"}, "a.sim", true},
           Case{{"-qmljsdebugger=port:1234", "-stylesheet", "look.qss", "-widgetcount"}, "", true},
           Case{{"--no-music", "--"}, "", false},
           // Each silences what it names alone.
           Case{{"--no-effects"}, "", true, false},
           Case{{"--no-effects", "--no-music"}, "", false, false},
           Case{{"--record", "fx.sim", "--no-effects", "-reverse"}, "fx.sim", true, false},
       }) {
    const Outcome o = answer(c.args);
    EXPECT_FALSE(o.status.has_value()) << c.record;
    EXPECT_EQ(o.options.recordFile, c.record);
    EXPECT_EQ(o.options.music, c.music) << c.record;
    // Several cases share an empty record name, so the argument count helps to tell them apart in
    // a failure.
    EXPECT_EQ(o.options.effects, c.effects) << c.args.size() << " arguments, record " << c.record;
    EXPECT_EQ(o.out + o.err, "");
  }
}

TEST(CommandLine, HelpAndVersionPrintOnStandardOutputAndSucceed) {
  for (const char* option : {"--help", "-h"}) {
    const Outcome o = answer({option});
    EXPECT_EQ(o.status, 0) << option;
    // A backward search from position 0 can match only there, so this asks whether the text begins
    // with the usage line.
    EXPECT_EQ(o.out.rfind("Usage: omok [OPTION]...\n", 0), 0u) << option;
    EXPECT_NE(o.out.find("--version"), std::string::npos);
    EXPECT_NE(o.out.find("XDG_DATA_HOME"), std::string::npos);
    EXPECT_NE(o.out.find("--record FILE"), std::string::npos);
    EXPECT_NE(o.out.find("--no-music"), std::string::npos);
    EXPECT_NE(o.out.find("--no-effects"), std::string::npos);
    EXPECT_EQ(o.err, "");
  }
  // Wherever they stand among other good options; help before the version when both are asked.
  struct Case {
    std::vector<const char*> args;
    bool help;
  };
  for (const Case& c :
       {Case{{"--version"}, false}, Case{{"-V"}, false}, Case{{"--no-music", "--version"}, false},
        Case{{"--record", "a.sim", "-V", "-platform", "offscreen"}, false},
        Case{{"-platform", "wayland", "--help"}, true}, Case{{"-V", "--help"}, true},
        Case{{"--help", "--no-music"}, true}}) {
    const Outcome o = answer(c.args);
    EXPECT_EQ(o.status, 0) << c.args.front();
    if (c.help) {
      EXPECT_EQ(o.out.rfind("Usage: omok", 0), 0u) << c.args.front();
    } else {
      EXPECT_EQ(o.out, "omok 1.2.3\n") << c.args.front();
    }
    EXPECT_EQ(o.err, "");
    // Matters for the case with --record a.sim before -V: the file name must not reach the
    // caller's settings.
    EXPECT_EQ(o.options.recordFile, "");  // nothing is started
  }
}

TEST(CommandLine, AnythingElseIsOneLineOnStandardErrorAndStatusTwo) {
  struct Case {
    std::vector<const char*> args;
    const char* err;
  };
  // A bad argument outweighs help and version wherever it stands, so both --help extra and
  // --version --bogus are refused. With more than one, the first is named: after --, the message
  // is about -platform and not xcb.
  for (const Case& c : {
           Case{{"--bogus"}, "omok: unknown option '--bogus' (try 'omok --help')\n"},
           Case{{"-x"}, "omok: unknown option '-x' (try 'omok --help')\n"},
           Case{{"board.txt"}, "omok: unexpected argument 'board.txt' (try 'omok --help')\n"},
           Case{{"-"}, "omok: unexpected argument '-' (try 'omok --help')\n"},
           Case{{"--help", "extra"}, "omok: unexpected argument 'extra' (try 'omok --help')\n"},
           Case{{"--bogus", "--help"}, "omok: unknown option '--bogus' (try 'omok --help')\n"},
           Case{{"--version", "--bogus"}, "omok: unknown option '--bogus' (try 'omok --help')\n"},
           // After -- nothing is an option, and the game takes no other argument.
           Case{{"--", "--help"}, "omok: unexpected argument '--help' (try 'omok --help')\n"},
           Case{{"--no-music", "--", "-platform", "xcb"},
                "omok: unexpected argument '-platform' (try 'omok --help')\n"},
           // A Qt option's value is its own; a Qt option without it is refused.
           Case{{"-platform"}, "omok: '-platform' needs a value (try 'omok --help')\n"},
           Case{{"--no-music", "--style"}, "omok: '--style' needs a value (try 'omok --help')\n"},
           Case{{"-platform", "xcb", "wayland"}, "omok: unexpected argument 'wayland' (try 'omok --help')\n"},
           Case{{"-platforms", "xcb"}, "omok: unknown option '-platforms' (try 'omok --help')\n"},
           Case{{"--record"}, "omok: '--record' needs a file name (try 'omok --help')\n"},
           Case{{"--record="}, "omok: '--record' needs a file name (try 'omok --help')\n"},
           Case{{"--no-music", "--record", ""}, "omok: '--record' needs a file name (try 'omok --help')\n"},
           Case{{"--record", "a.sim", "b.sim"}, "omok: unexpected argument 'b.sim' (try 'omok --help')\n"},
           Case{{"--no-music", "--loud"}, "omok: unknown option '--loud' (try 'omok --help')\n"},
       }) {
    const Outcome o = answer(c.args);
    EXPECT_EQ(o.status, 2) << c.err;
    EXPECT_EQ(o.out, "");
    // The text is compared whole, with its newline, so a second message would fail.
    EXPECT_EQ(o.err, c.err);
  }
}

}  // namespace
}  // namespace omok
