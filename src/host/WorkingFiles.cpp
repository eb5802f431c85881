#include "host/WorkingFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

#include "host/Query.h"

namespace omok {

namespace fs = std::filesystem;

namespace {

// A file descriptor closed at the end of its scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

// How long a lock another program holds is waited for, and how often it is tried meanwhile:
// well under the second in which a signal must end the game, and far longer than a change takes.
constexpr std::chrono::milliseconds kLockPatience{500};
constexpr std::chrono::milliseconds kLockPoll{5};

int openFolder(const fs::path& folder) {
  return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The temporary files of `name`: "." NAME "." digits ".tmp".
// The lock held beside `name` while it is updated.
std::string lockName(const std::string& name) {
  return "." + name + ".lock";
}

std::string temporaryPrefix(const std::string& name) {
  return "." + name + ".";
}
bool isTemporaryOf(const std::string& file, const std::string& name) {
  const std::string prefix = temporaryPrefix(name);
  const std::string suffix = ".tmp";
  if (file.size() <= prefix.size() + suffix.size() || !file.starts_with(prefix) || !file.ends_with(suffix))
    return false;
  for (std::size_t i = prefix.size(); i < file.size() - suffix.size(); ++i)
    if (file[i] < '0' || file[i] > '9') return false;
  return true;
}

// Opens `name` for reading only if it is a regular file: O_NONBLOCK keeps a FIFO from blocking
// the open, and the check on the open descriptor leaves no gap for a swap.
int openRegular(int folder, const std::string& name, struct stat& st) {
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

std::optional<std::string> readUpTo(int fd, std::size_t limit) {
  std::string content;
  char buffer[1 << 16];
  while (content.size() < limit) {
    const std::size_t want = std::min(sizeof buffer, limit - content.size());
    const ssize_t got = ::read(fd, buffer, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return content;
}

bool writeAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Removes what killed copies left between writing and renaming. Only under the lock: a copy
// writes its temporary file only while it holds it.
void removeLeftovers(int folder, const std::string& name) {
  const int fd = ::dup(folder);
  if (fd < 0) return;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return;
  }
  while (const dirent* entry = ::readdir(dir))
    if (isTemporaryOf(entry->d_name, name)) ::unlinkat(folder, entry->d_name, 0);
  ::closedir(dir);
}

// Writes `content` to a new file beside `name` and renames it over `name`. `mode` is the
// permissions the new file gets (nothing: those a new file gets).
bool replaceIn(int folder, const std::string& name, const std::string& content, std::optional<mode_t> mode) {
  // A name of its own, so two runs in one folder never write into each other's file.
  std::random_device entropy;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = temporaryPrefix(name) + std::to_string(entropy()) + ".tmp";
    fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) break;
  }
  const Descriptor out(fd);
  if (!out.valid()) return false;
  const bool written =
      writeAll(out.get(), content) && (!mode || ::fchmod(out.get(), *mode) == 0) && ::fsync(out.get()) == 0;
  if (!written || ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
    ::unlinkat(folder, temporary.c_str(), 0);
    return false;
  }
  ::fsync(folder);  // the rename itself reaches the disk
  return true;
}

// Holds the lock of `name` in `folder` while it lives. Without a lock file (a folder that cannot
// be written) it holds nothing, and the replace that follows fails on its own. A lock another
// program holds is waited for a short while only: a copy of the game that hangs, or anyone
// holding the lock, must not stop this one from starting.
class NameLock {
 public:
  NameLock(int folder, const std::string& name)
      : fd_(::openat(folder, lockName(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666)) {
    if (!fd_.valid()) return;
    const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
    while (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) return;  // no locks here: go on as without one
      if (std::chrono::steady_clock::now() >= deadline) {
        busy_ = true;
        return;
      }
      std::this_thread::sleep_for(kLockPoll);
    }
  }
  bool held() const { return fd_.valid() && !busy_; }
  bool busy() const { return busy_; }

 private:
  Descriptor fd_;
  bool busy_ = false;
};

}  // namespace

std::string firstLine(std::string text, std::size_t limit) {
  if (text.size() > limit) text.resize(limit);
  const std::size_t end = text.find_first_of("\r\n");
  if (end == std::string::npos) return text;
  text.resize(end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1));
  return text;
}

bool isFileOf(const std::string& file, const std::string& name) {
  return file == name || file == lockName(name) || isTemporaryOf(file, name);
}

fs::path findFileNoCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  if (fs::is_regular_file(folder / name, ec)) return folder / name;
  const std::string lower = toLowerAscii(name);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (toLowerAscii(it->path().filename().string()) == lower && it->is_regular_file(ec)) return it->path();
  return {};
}

std::optional<std::string> readFileStart(const fs::path& folder, const std::string& name, std::size_t limit) {
  const Descriptor dir(openFolder(folder));
  if (!dir.valid()) return std::nullopt;
  struct stat st {};
  const Descriptor in(openRegular(dir.get(), name, st));
  if (!in.valid()) return std::nullopt;
  return readUpTo(in.get(), limit);
}

std::optional<std::string> readFileStart(const fs::path& file, std::size_t limit) {
  return readFileStart(file.parent_path(), file.filename().string(), limit);
}

int openRegularFile(const fs::path& file) {
  const Descriptor dir(openFolder(file.parent_path()));
  if (!dir.valid()) return -1;
  struct stat st {};
  return openRegular(dir.get(), file.filename().string(), st);
}

FileUpdate updateFile(const fs::path& folder, const std::string& name, std::size_t limit,
                      const FileChange& change) {
  const Descriptor dir(openFolder(folder));
  if (!dir.valid()) {
    change(std::nullopt);
    return FileUpdate::Failed;
  }
  const NameLock lock(dir.get(), name);
  if (lock.held()) removeLeftovers(dir.get(), name);
  if (lock.busy()) {
    // Read as it stands, for the start to show it; another copy is changing it.
    struct stat st {};
    const Descriptor in(openRegular(dir.get(), name, st));
    std::optional<std::string> start = in.valid() ? readUpTo(in.get(), limit) : std::nullopt;
    if (start) start = firstLine(std::move(*start), limit);
    change(start);
    return FileUpdate::Busy;
  }

  struct stat st {};
  const bool exists = ::fstatat(dir.get(), name.c_str(), &st, 0) == 0 || errno != ENOENT;
  if (!exists) {
    const std::string content = change(std::nullopt);
    return replaceIn(dir.get(), name, content, std::nullopt) ? FileUpdate::Replaced : FileUpdate::Failed;
  }
  // The permission bits as well as the kernel's word: the superuser may read and write anything.
  std::optional<std::string> start;
  if ((st.st_mode & S_IRUSR) != 0) {
    const Descriptor in(openRegular(dir.get(), name, st));
    if (in.valid()) start = readUpTo(in.get(), limit);
    if (start) start = firstLine(std::move(*start), limit);
  }
  const std::string content = change(start);
  const bool writable =
      (st.st_mode & S_IWUSR) != 0 && ::faccessat(dir.get(), name.c_str(), W_OK, AT_EACCESS) == 0;
  if (!start || !writable) return FileUpdate::LeftAlone;
  return replaceIn(dir.get(), name, content, st.st_mode & 07777) ? FileUpdate::Replaced : FileUpdate::Failed;
}

}  // namespace omok
