#include "ui/shell/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace omok {

namespace {

QString canonical(const QString& path) {
  const QString c = QFileInfo(path).canonicalFilePath();
  return c.isEmpty() ? QDir::cleanPath(path) : c;
}

bool isFolder(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isDir();
}

// The data folder of an install whose bin folder is `programDir`, or empty when it is not one.
QString installedAssets(const InstallLayout& layout, const QString& programDir) {
  if (layout.binDir.isEmpty() || layout.dataDir.isEmpty() || programDir.isEmpty()) return {};
  const QString program = canonical(programDir);
  if (program == canonical(layout.binDir)) return isFolder(layout.dataDir) ? layout.dataDir : QString();
  // Relocated: the binary sits in a folder of the bin folder's name, the data folder as far
  // from it as in the configured layout.
  if (QFileInfo(program).fileName() != QFileInfo(QDir::cleanPath(layout.binDir)).fileName()) return {};
  const QString relative = QDir(layout.binDir).relativeFilePath(layout.dataDir);
  const QString moved = QDir::cleanPath(program + QLatin1Char('/') + relative);
  return isFolder(moved) ? moved : QString();
}

}  // namespace

QString playerDataFolder(const QString& xdgDataHome, const QString& home) {
  if (!xdgDataHome.isEmpty() && QDir::isAbsolutePath(xdgDataHome))
    return QDir::cleanPath(xdgDataHome + QStringLiteral("/omok"));
  return QDir::cleanPath(home + QStringLiteral("/.local/share/omok"));
}

GameFolders findFolders(const InstallLayout& layout, const StartPlace& place) {
  const QString assets = installedAssets(layout, place.programDir);
  if (assets.isEmpty()) return {.assets = place.workingDir, .data = place.workingDir, .installed = false};
  return {.assets = assets, .data = playerDataFolder(place.xdgDataHome, place.home), .installed = true};
}

}  // namespace omok
