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
int heldStderr = -1;          // the real standard error while the start is held back
std::FILE* held = nullptr;    // what was written meanwhile
std::string missingPlatform;  // the platform asked for that Qt has no plugin of

bool isNoise(const QString& message) {
  // Qt falls back to a folder of its own; the game keeps nothing there. A platform without
  // raising (offscreen) leaves a window where it is, which is all the game asks of it.
  return message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
         message == QStringLiteral("This plugin does not support raise()");
}

// The name in Qt's "Could not find the Qt platform plugin "NAME" in ...", else nothing.
std::string platformNotFound(const QString& message) {
  const QString lead = QStringLiteral("Could not find the Qt platform plugin \"");
  if (!message.startsWith(lead)) return {};
  const qsizetype end = message.indexOf(QLatin1Char('"'), lead.size());
  return end < 0 ? std::string() : message.mid(lead.size(), end - lead.size()).toStdString();
}

// The list after "Available platform plugins are: " in Qt's last word, without its full stop.
std::string availablePlatforms(const QString& message) {
  const QString lead = QStringLiteral("Available platform plugins are: ");
  const qsizetype at = message.indexOf(lead);
  if (at < 0) return {};
  QString list = message.mid(at + lead.size()).trimmed();
  if (list.endsWith(QLatin1Char('.'))) list.chop(1);
  return list.toStdString();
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
    if (!missingPlatform.empty()) {
      const std::string available = availablePlatforms(message);
      std::fprintf(stderr, "omok: there is no platform %s%s\n", missingPlatform.c_str(),
                   available.empty() ? "" : (" (the platforms are " + available + ")").c_str());
    } else {
      std::fprintf(stderr, "omok: the display could not be opened%s\n", displayNamed().c_str());
    }
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (heldStderr >= 0 && missingPlatform.empty()) missingPlatform = platformNotFound(message);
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
