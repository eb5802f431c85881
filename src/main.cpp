#include <QApplication>
#include <cstdio>

#include "flow/ScreenFlow.h"
#include "ui/Display.h"
#include "ui/Look.h"
#include "ui/QtHost.h"

int main(int argc, char* argv[]) {
  // Qt would abort, leaving a core file, where a plain sentence does.
  if (const std::optional<std::string> why = omok::missingDisplay(argc, argv)) {
    std::fprintf(stderr, "%s\n", why->c_str());
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("omok"));
  omok::installLook();

  // The working folder holds the pictures, the music and the play counter.
  omok::QtHost host;
  omok::ScreenFlow flow(host);
  host.attach(flow);
  host.dispatch([&flow] { flow.handOver(omok::HandOver::ProgramStart); });
  const int status = host.run();
  host.shutdown();
  return status;
}
