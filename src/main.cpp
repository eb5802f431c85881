#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>

#include "flow/ScreenFlow.h"
#include "ui/CommandLine.h"
#include "ui/Display.h"
#include "ui/Folders.h"
#include "ui/Look.h"
#include "ui/QtHost.h"
#include "ui/QuitSignals.h"
#include "record/SessionRecord.h"

int main(int argc, char* argv[]) {
  // Answered before Qt looks for a display.
  omok::GameOptions options;
  if (const std::optional<int> status =
          omok::answerCommandLine(argc, argv, OMOK_VERSION, std::cout, std::cerr, options))
    return *status;
  // Opened before anything is played, so a record that cannot be written stops the start.
  std::ofstream recordFile;
  if (!options.recordFile.empty()) {
    recordFile.open(options.recordFile, std::ios::binary | std::ios::trunc);
    if (!recordFile) {
      std::fprintf(stderr, "omok: cannot write the record %s\n", options.recordFile.c_str());
      return 2;
    }
  }

  // Qt would abort, leaving a core file, where a plain sentence does.
  if (const std::optional<std::string> why = omok::missingDisplay(argc, argv)) {
    std::fprintf(stderr, "%s\n", why->c_str());
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("omok"));
  QApplication::setApplicationVersion(QStringLiteral(OMOK_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral(OMOK_APP_ID));
  // The icon theme is searched once the first window is up, not before it.
  QTimer::singleShot(0, [] { QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(OMOK_APP_ID))); });
  omok::installLook();

  // An installed copy reads its data folder and keeps the counter with the player; the build's
  // copy runs in its working folder, which holds the pictures, the music and the counter.
  const omok::GameFolders folders = omok::findFolders(
      {.binDir = QStringLiteral(OMOK_INSTALL_BINDIR), .dataDir = QStringLiteral(OMOK_INSTALL_DATADIR)},
      {.programDir = QCoreApplication::applicationDirPath(),
       // Named relatively, so that a folder name that is not UTF-8 never passes through text.
       .workingDir = QStringLiteral("."),
       .xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME"),
       .home = QDir::homePath()});
  if (!QDir().mkpath(folders.data))
    std::fprintf(stderr, "omok: cannot make the data folder %s\n", qPrintable(folders.data));

  omok::QtHost host(folders.assets, folders.data);
  host.setMusicEnabled(options.music);
  std::optional<omok::record::SessionRecord> record;
  if (recordFile.is_open()) {
    record.emplace(recordFile);
    host.keepRecord(*record);
  }
  omok::QuitSignals quitOnSignal([&host](int) { host.quit(); });
  omok::ScreenFlow flow(host);
  host.attach(flow);
  host.dispatch(omok::record::Command::start(), [&flow] { flow.handOver(omok::HandOver::ProgramStart); });
  const int status = host.run();
  host.shutdown();
  return status;
}
