// The drawing check: plays a scenario script on the real Qt host and, after every command, every
// tick and with every box up, compares each shown window's image as the host keeps it with one
// drawn from scratch from the same state. Usage: omok_draw_oracle SCRIPT (- for standard input).
// Exit status 0 when every image matched, 2 when the script is unreadable, 3 when an image
// differed (the runner's own statuses stop at 2, so the soak scripts that replay through either
// tell a difference from a failed expectation or a refused line).
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "flow/ScreenFlow.h"
#include "oracle/ScriptPlayer.h"
#include "oracle/WindowCheck.h"
#include "ui/windows/Look.h"
#include "ui/windows/QtHost.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SCRIPT\n", argv[0]);
    return 2;
  }
  std::string text;
  if (std::string(argv[1]) == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", argv[1]);
      return 2;
    }
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  omok::installLook();
  QTemporaryDir work;
  if (!work.isValid()) {
    std::fprintf(stderr, "no working folder\n");
    return 2;
  }
  omok::QtHost host(QStringLiteral(OMOK_TEST_ASSETS), work.path());
  host.setMusicEnabled(false);
  host.holdClock();
  host.seedRandom(1);
  omok::oracle::WindowCheck check(host, qEnvironmentVariable("OMOK_ORACLE_KEEP"));
  bool matched = false;
  {
    omok::ScreenFlow flow(host);
    host.attach(flow);
    omok::oracle::ScriptPlayer player(host, flow, QDir(work.path()),
                                      [&check](const std::string& where) { return check.compare(where); });
    matched = player.play(text);
    host.shutdown();
  }
  std::printf("%ld window images compared, %s\n", check.compared(),
              matched ? "each as drawn afresh" : "one differed");
  return matched ? 0 : 3;
}
