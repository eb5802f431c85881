#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <ext/stdio_filebuf.h>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <system_error>

#include "flow/ScreenFlow.h"
#include "host/Settings.h"
#include "ui/clock/FirstFrame.h"
#include "ui/recording/RecordPlace.h"
#include "ui/recording/RecordingHost.h"
#include "ui/shell/CommandLine.h"
#include "ui/shell/Display.h"
#include "ui/shell/Folders.h"
#include "ui/shell/QtMessages.h"
#include "ui/shell/QtTranslations.h"
#include "ui/shell/QuitSignals.h"
#include "ui/windows/HeapTrim.h"
#include "ui/windows/Look.h"
#include "ui/windows/QtHost.h"

int main(int argc, char* argv[]) {
  omok::shareOneHeap();
  // Everything the game takes from its surroundings, read here once.
  omok::Settings settings = omok::withEnvironment({}, [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  });
  // Answered before Qt looks for a display.
  if (const std::optional<int> status =
          omok::answerCommandLine(argc, argv, OMOK_VERSION, std::cout, std::cerr, settings))
    return *status;
  // Qt would abort, leaving a core file, where a plain sentence does.
  if (const std::optional<std::string> why = omok::missingDisplay(argc, argv)) {
    std::fprintf(stderr, "%s\n", why->c_str());
    return 1;
  }
  omok::QtMessages qtMessages;
  QApplication app(argc, argv);
  qtMessages.started();
  QApplication::setApplicationName(QStringLiteral("omok"));
  QApplication::setApplicationVersion(QStringLiteral(OMOK_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral(OMOK_APP_ID));
  QTranslator qtTexts;
  omok::installQtTranslations(qtTexts);
  // The icon theme is searched once the first frame is on the screen, not before it.
  omok::afterFirstFrame(app,
                        [] { QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(OMOK_APP_ID))); });
  omok::installLook();

  // An installed copy reads its data folder and keeps the counter with the player; the build's
  // copy runs in its working folder, which holds the pictures, the music and the counter.
  // Paths as bytes throughout: an install folder's name need not be UTF-8.
  std::filesystem::path programDir = omok::programFolder();
  if (programDir.empty())
    programDir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  const omok::GameFolders folders =
      omok::findFolders({.binDir = OMOK_INSTALL_BINDIR, .dataDir = OMOK_INSTALL_DATADIR},
                        {.programDir = programDir,
                         // Named relatively, so that its name never passes through text.
                         .workingDir = ".",
                         .xdgDataHome = settings.xdgDataHome,
                         .home = omok::homeFolder(settings.home)});
  std::error_code madeData;
  std::filesystem::create_directories(folders.data, madeData);
  if (madeData) std::fprintf(stderr, "omok: cannot make the data folder %s\n", folders.data.c_str());

  // Opened once the game is up, so a start that fails leaves the file as it was, and before
  // anything is played, so a record that cannot be opened stops the start.
  std::optional<__gnu_cxx::stdio_filebuf<char>> recordBuffer;
  std::ostream recordFile(nullptr);
  if (!settings.recordFile.empty()) {
    if (const std::optional<std::string> why =
            omok::refusedRecordPlace(settings.recordFile, {folders.assets, folders.data})) {
      std::fprintf(stderr, "omok: %s; give the record another name\n", why->c_str());
      return 2;
    }
    std::string why;
    const int fd = omok::openRecord(settings.recordFile, why);
    if (fd < 0) {
      std::fprintf(stderr, "omok: cannot write the record %s: %s\n", settings.recordFile.c_str(),
                   why.c_str());
      return 2;
    }
    recordBuffer.emplace(fd, std::ios::out | std::ios::binary);
    recordFile.rdbuf(&*recordBuffer);
  }

  // Made in this order and gone in the reverse: the record is finished before its host goes.
  omok::QtHost host(folders.assets, folders.data);
  host.setMusicEnabled(settings.music);
  host.setEffectsEnabled(settings.effects);
  // A signal from the first line of the record on ends the session with the record's end line.
  omok::QuitSignals quitOnSignal([&host](int) { host.quit(); });
  std::optional<omok::RecordingHost> recording;
  if (recordBuffer) recording.emplace(host, recordFile);
  omok::ScreenFlow flow(recording ? static_cast<omok::Host&>(*recording) : host, settings);
  host.attach(flow);
  host.dispatch(omok::record::Command::start(), [&flow] { flow.handOver(omok::HandOver::ProgramStart); });
  const int status = host.run();
  host.shutdown();
  return status;
}
