/*
 * Answers the help and version options and refuses other arguments, writing to the streams it is
 * given. The result is an exit code, or nullopt when there is no argument and the game should
 * start.
 */
#include "ui/CommandLine.h"

namespace omok {

namespace {

constexpr std::string_view kUsage =
    "Usage: omok [OPTION]\n"
    "토롱오목 (Torong Omok): five in a row against a comic villain.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Environment:\n"
    "  OMOK_ACCESS_NUMBER  the five-digit dial-up number the story offers (default 01410)\n"
    "  XDG_DATA_HOME       an installed game keeps its play counter in XDG_DATA_HOME/omok\n"
    "                      (default ~/.local/share/omok)\n"
    "  QT_QPA_PLATFORM     the Qt platform to draw on (xcb, wayland, offscreen ...)\n";

}  // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv, std::string_view version,
                                     std::ostream& out, std::ostream& err) {
  if (argc < 2) return std::nullopt;
  const std::string_view arg = argv[1];
  if (argc == 2 && (arg == "--help" || arg == "-h")) {
    out << kUsage;
    return 0;
  }
  if (argc == 2 && (arg == "--version" || arg == "-V")) {
    out << "omok " << version << "\n";
    return 0;
  }
  // A lone help or version option has already returned, so argc is at least 3 here and argv[2]
  // exists.
  if (arg == "--help" || arg == "-h" || arg == "--version" || arg == "-V") {
    err << "omok: unexpected argument '" << argv[2] << "' after '" << arg << "' (try 'omok --help')\n";
    return 2;
  }
  // A single "-" counts as an argument, not an option: "-x" is reported as an unknown option, "-"
  // as an unexpected argument.
  const bool option = arg.size() > 1 && arg.front() == '-';
  err << "omok: " << (option ? "unknown option" : "unexpected argument") << " '" << arg
      << "' (try 'omok --help')\n";
  return 2;
}

}  // namespace omok
