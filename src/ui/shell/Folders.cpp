#include "ui/shell/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <system_error>
#include <vector>

namespace omok {

namespace fs = std::filesystem;

namespace {

fs::path resolved(const fs::path& path) {
  std::error_code ec;
  const fs::path c = fs::canonical(path, ec);
  return ec ? path.lexically_normal() : c;
}

bool isFolder(const fs::path& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

// The last name of a folder, a trailing slash ignored.
fs::path lastName(const fs::path& folder) {
  fs::path clean = folder.lexically_normal();
  if (!clean.has_filename()) clean = clean.parent_path();
  return clean.filename();
}

// The data folder of an install whose bin folder is `programDir`, or empty when it is not one.
fs::path installedAssets(const InstallLayout& layout, const fs::path& programDir) {
  if (layout.binDir.empty() || layout.dataDir.empty() || programDir.empty()) return {};
  const fs::path program = resolved(programDir);
  if (program == resolved(layout.binDir)) return isFolder(layout.dataDir) ? layout.dataDir : fs::path();
  // Relocated: the binary sits in a folder of the bin folder's name, the data folder as far
  // from it as in the configured layout.
  if (lastName(program) != lastName(layout.binDir)) return {};
  const fs::path moved = (program / layout.dataDir.lexically_relative(layout.binDir)).lexically_normal();
  return isFolder(moved) ? moved : fs::path();
}

}  // namespace

fs::path playerDataFolder(const fs::path& xdgDataHome, const fs::path& home, const fs::path& fallback) {
  if (!xdgDataHome.empty() && xdgDataHome.is_absolute()) return (xdgDataHome / "omok").lexically_normal();
  if (home.empty()) return fallback;
  return (home / ".local/share/omok").lexically_normal();
}

GameFolders findFolders(const InstallLayout& layout, const StartPlace& place) {
  const fs::path assets = installedAssets(layout, place.programDir);
  if (assets.empty()) return {.assets = place.workingDir, .data = place.workingDir, .installed = false};
  return {.assets = assets,
          .data = playerDataFolder(place.xdgDataHome, place.home, place.workingDir),
          .installed = true};
}

fs::path homeFolder(const std::string& homeVariable) {
  if (!homeVariable.empty()) return homeVariable;
  // Without HOME (a service, a bare shell) the account still has one.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || *found->pw_dir == '\0')
    return {};
  return found->pw_dir;
}

}  // namespace omok
