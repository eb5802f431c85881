#include "ui/shell/QtMessages.h"

#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace omok {

namespace {

// A message handler is a plain function: what it needs lives here, for the one QtMessages.
QtMessageHandler previous = nullptr;
int heldStderr = -1;        // the real standard error while the start is held back
std::FILE* held = nullptr;  // what was written meanwhile

bool isNoise(const QString& message) {
  // Qt falls back to a folder of its own; the game keeps nothing there.
  return message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void releaseStderr(bool replay) {
  if (heldStderr < 0) return;
  std::fflush(stderr);
  ::dup2(heldStderr, STDERR_FILENO);
  ::close(heldStderr);
  heldStderr = -1;
  if (held == nullptr) return;
  if (replay) {
    std::rewind(held);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, held)) > 0;)
      std::fwrite(buffer, 1, n, stderr);
  }
  std::fclose(held);
  held = nullptr;
}

std::string displayNamed() {
  std::string named;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    named += (named.empty() ? "" : ", ") + std::string(name) + "=" + value;
  }
  return named.empty() ? "" : " (" + named + ")";
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && heldStderr >= 0) {
    // Only the start is held back, and a fatal message there means no platform could start.
    releaseStderr(false);
    std::fprintf(stderr, "omok: the display could not be opened%s\n", displayNamed().c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (type != QtFatalMsg && isNoise(message)) return;
  if (previous != nullptr) previous(type, context, message);
}

}  // namespace

QtMessages::QtMessages() {
  previous = qInstallMessageHandler(handle);
  held = std::tmpfile();
  if (held == nullptr) return;
  std::fflush(stderr);
  heldStderr = ::dup(STDERR_FILENO);
  if (heldStderr < 0 || ::dup2(::fileno(held), STDERR_FILENO) < 0) {
    if (heldStderr >= 0) ::close(heldStderr);
    heldStderr = -1;
    std::fclose(held);
    held = nullptr;
  }
}

QtMessages::~QtMessages() {
  releaseStderr(true);
  qInstallMessageHandler(previous);
}

void QtMessages::started() {
  releaseStderr(true);
}

}  // namespace omok
