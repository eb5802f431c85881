#include "ui/shell/CommandLine.h"

namespace omok {

namespace {

constexpr std::string_view kUsage =
    "Usage: omok [OPTION]\n"
    "토롱오목 (Torong Omok): five in a row against a comic villain.\n"
    "\n"
    "  --record FILE  write the session to FILE as an omok-sim script, to replay a bug\n"
    "  --no-music     play without music\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Environment:\n"
    "  OMOK_ACCESS_NUMBER  the five-digit dial-up number the story offers (default 01410)\n"
    "  XDG_DATA_HOME       an installed game keeps its play counter in XDG_DATA_HOME/omok\n"
    "                      (default ~/.local/share/omok)\n"
    "  QT_QPA_PLATFORM     the Qt platform to draw on (xcb, wayland, offscreen ...)\n";

constexpr std::string_view kTry = " (try 'omok --help')\n";

}  // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv, std::string_view version,
                                     std::ostream& out, std::ostream& err, Settings& settings) {
  if (argc < 2) return std::nullopt;
  const std::string_view first = argv[1];
  const bool info = first == "--help" || first == "-h" || first == "--version" || first == "-V";
  if (info && argc > 2) {
    err << "omok: unexpected argument '" << argv[2] << "' after '" << first << "'" << kTry;
    return 2;
  }
  if (first == "--help" || first == "-h") {
    out << kUsage;
    return 0;
  }
  if (first == "--version" || first == "-V") {
    out << "omok " << version << "\n";
    return 0;
  }
  Settings o = settings;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--no-music") {
      o.music = false;
    } else if (arg == "--record") {
      if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
        err << "omok: '--record' needs a file name" << kTry;
        return 2;
      }
      o.recordFile = argv[++i];
    } else if (arg.starts_with("--record=")) {
      o.recordFile = arg.substr(9);
      if (o.recordFile.empty()) {
        err << "omok: '--record' needs a file name" << kTry;
        return 2;
      }
    } else {
      const bool option = arg.size() > 1 && arg.front() == '-';
      err << "omok: " << (option ? "unknown option" : "unexpected argument") << " '" << arg << "'" << kTry;
      return 2;
    }
  }
  settings = o;
  return std::nullopt;
}

}  // namespace omok
