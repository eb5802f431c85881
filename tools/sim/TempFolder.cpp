#include "TempFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>
#include <system_error>

namespace omok::sim {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "omok-sim-";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::size_t kUniqueChars = 6;  // mkdtemp's XXXXXX

fs::path lockOf(const fs::path& folder) {
  return fs::path(folder.string() + std::string(kLockSuffix));
}

#ifndef __EMSCRIPTEN__
// Removes the folders of runs killed outright: their lock files are there and no one holds them.
void removeLeftovers(const fs::path& temp) {
  std::error_code ec;
  for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != kPrefix.size() + kUniqueChars + kLockSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kLockSuffix))
      continue;
    const int fd = ::open(it->path().c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 0 &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      const fs::path folder = temp / name.substr(0, name.size() - kLockSuffix.size());
      std::error_code removed;
      if (fs::is_directory(fs::symlink_status(folder, removed))) fs::remove_all(folder, removed);
      ::unlink(it->path().c_str());
    }
    ::close(fd);
  }
}

// The lock of `folder`'s lock file, made new and held. kTaken when the name is taken, or a run
// clearing leftovers took the lock first (the folder is then gone or going); kNoLock when no lock
// file can be made there at all.
constexpr int kTaken = -1, kNoLock = -2;
int holdLock(const fs::path& folder) {
  const fs::path lock = lockOf(folder);
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST ? kTaken : kNoLock;
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (!locked && errno != EWOULDBLOCK) {
    // A file system without locks: the folder is used as it is, and a killed run's stays.
    ::unlink(lock.c_str());
    ::close(fd);
    return kNoLock;
  }
  struct stat st {};
  std::error_code ec;
  if (locked && ::fstat(fd, &st) == 0 && st.st_nlink > 0 && fs::is_directory(fs::symlink_status(folder, ec)))
    return fd;
  ::close(fd);
  return kTaken;
}
#endif

}  // namespace

std::unique_ptr<TempFolder> TempFolder::make() {
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  if (ec) return nullptr;
#ifdef __EMSCRIPTEN__
  // Node's files have no locks: a run there makes its folder and removes it, no more. The
  // name is drawn here, not by mkdtemp: its libc draws from the clock's millisecond alone, so
  // runs started in the same millisecond draw the same names on every retry.
  std::random_device entropy;
  constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name(kPrefix);
    for (std::size_t i = 0; i < kUniqueChars; ++i) name += kChars[entropy() % kChars.size()];
    const fs::path folder = temp / name;
    if (::mkdir(folder.c_str(), 0700) == 0) return std::unique_ptr<TempFolder>(new TempFolder(folder, -1));
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
#else
  removeLeftovers(temp);
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string pattern = (temp / (std::string(kPrefix) + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return nullptr;
    const int lock = holdLock(pattern);
    if (lock != kTaken) return std::unique_ptr<TempFolder>(new TempFolder(pattern, lock));
    std::error_code removed;
    fs::remove_all(pattern, removed);
  }
  return nullptr;
#endif
}

TempFolder::~TempFolder() {
  remove();
}

void TempFolder::remove() {
  std::error_code ec;
  if (!folder_.empty()) fs::remove_all(folder_, ec);
  if (lock_ >= 0) {
    ::unlink(lockOf(folder_).c_str());
    ::close(lock_);
    lock_ = -1;
  }
  folder_.clear();
}

}  // namespace omok::sim
