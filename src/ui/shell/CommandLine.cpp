/*
 * Reads the program's arguments into settings and answers help and version itself. The result is 0
 * once help or version is printed, 2 once an argument is refused with a message on the error
 * stream, and nothing when the program should go on. Changes gather in a copy that reaches the
 * caller only in that last case. Qt's own options are recognised just far enough to step over them
 * and their values.
 */
#include "ui/shell/CommandLine.h"

#include <algorithm>
#include <array>

namespace omok {

namespace {

constexpr std::string_view kUsage =
    "Usage: omok [OPTION]...\n"
    "토롱오목 (Torong Omok): five in a row against a comic villain.\n"
    "\n"
    "  --record FILE  write the session to FILE as an omok-sim script, to replay a bug\n"
    "  --no-music     play without music\n"
    "  --no-effects   play without sound effects\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "  --             end of the options\n"
    "Qt's standard options (-platform NAME, -style NAME, -reverse ...) are passed to Qt.\n"
    "\n"
    "Environment:\n"
    "  OMOK_ACCESS_NUMBER  the five-digit dial-up number the story offers (default 01410)\n"
    "  XDG_DATA_HOME       an installed game keeps its play counter in XDG_DATA_HOME/omok\n"
    "                      (default ~/.local/share/omok)\n"
    "  QT_QPA_PLATFORM     the Qt platform to draw on (xcb, wayland, offscreen ...)\n";

constexpr std::string_view kTry = " (try 'omok --help')\n";

// The options QGuiApplication and QApplication take for themselves, each with one or two
// leading dashes: those that take the next argument as their value (or `=VALUE`), and those
// that stand alone.
constexpr std::array<std::string_view, 12> kQtOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet"};
constexpr std::array<std::string_view, 3> kQtFlags = {"reverse", "widgetcount", "qmljsdebugger"};

// WithValue means the value is the next argument, WithValueAttached that it follows an equals sign
// in the same one.
enum class QtOption { None, Flag, WithValue, WithValueAttached };

QtOption qtOption(std::string_view arg) {
  if (!arg.starts_with('-')) return QtOption::None;
  // One or two dashes go, so "-style" and "--style" are the same option.
  arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
  const std::size_t equals = arg.find('=');
  // Without an equals sign the count is npos and the whole argument is the name. "--style=x" gives
  // "style" and WithValueAttached; "-style" alone gives WithValue.
  const std::string_view name = arg.substr(0, equals);
  const auto listed = [name](const auto& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  if (listed(kQtOptionsWithValue))
    return equals == std::string_view::npos ? QtOption::WithValue : QtOption::WithValueAttached;
  if (listed(kQtFlags)) return QtOption::Flag;  // -qmljsdebugger=port takes its value attached
  return QtOption::None;
}

}  // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv, std::string_view version,
                                     std::ostream& out, std::ostream& err, Settings& settings) {
  Settings o = settings;
  bool help = false, showVersion = false, options = true;
  // Writes the pieces as one line, ending in the hint to try help, and gives the status its
  // callers return at once.
  const auto refuse = [&err](auto&&... what) {
    ((err << "omok: ") << ... << what) << kTry;
    return 2;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A lone "-" is no option, nor is anything after "--". As the program takes no plain
    // arguments, both are refused.
    const bool option = options && arg.size() > 1 && arg.front() == '-';
    if (!option) return refuse("unexpected argument '", arg, "'");
    if (arg == "--") {
      options = false;
    } else if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version" || arg == "-V") {
      showVersion = true;
    } else if (arg == "--no-music") {
      o.music = false;
    } else if (arg == "--no-effects") {
      o.effects = false;
    } else if (arg == "--record" || arg.starts_with("--record=")) {
      // Two spellings: "--record FILE" uses up the next argument, whatever it looks like, and
      // "--record=FILE" holds the name after its first 9 characters. An empty name is refused in
      // either.
      if (arg == "--record") {
        if (i + 1 >= argc) return refuse("'--record' needs a file name");
        o.recordFile = argv[++i];
      } else {
        o.recordFile = arg.substr(9);
      }
      // Tried after the game's own options, so those win over a Qt option of the same name.
      if (o.recordFile.empty()) return refuse("'--record' needs a file name");
    } else if (const QtOption qt = qtOption(arg); qt != QtOption::None) {
      // The increment steps over the value, which would otherwise be refused as an unexpected
      // argument. It happens only for a value in an argument of its own.
      if (qt == QtOption::WithValue && ++i >= argc) return refuse("'", arg, "' needs a value");
    } else {
      return refuse("unknown option '", arg, "'");
    }
  }
  // Answered after the whole line is read, so a bad argument is refused even beside "--help". With
  // both asked for, help wins over version.
  if (help) {
    out << kUsage;
    return 0;
  }
  if (showVersion) {
    out << "omok " << version << "\n";
    return 0;
  }
  // Reached only when every argument was accepted; an earlier return leaves the caller's settings
  // as they were.
  settings = o;
  return std::nullopt;
}

}  // namespace omok
