/*
 * Decides whether a session record may be written to a given path, and opens it. The check first
 * follows the path to where the write would land, then compares that place with each game folder
 * by name and, when the target exists, by file identity. Opening empties the file, so the check
 * has to come first: afterwards an overwritten file could no longer be told from an earlier
 * record.
 */
#include "ui/recording/RecordPlace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "host/GameFiles.h"
#include "host/WorkingFiles.h"
#include "record/SessionRecord.h"

namespace omok {

namespace fs = std::filesystem;

namespace {

// The part of the path that exists has its links resolved and the rest is only tidied, so a folder
// not made yet still gives a path. Empty on error.
fs::path resolved(const fs::path& path) {
  std::error_code ec;
  fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? fs::path() : full;
}

// Where writing to `path` lands: its links followed to their end, also when that end does not
// exist yet.
fs::path landing(fs::path path) {
  std::error_code ec;
  path = fs::absolute(path, ec);
  // The limit ends a loop of links, such as two that point at each other.
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, ec)); ++hops) {
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    // A relative target counts from the link's own folder, not from the working directory.
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  const fs::path folder = resolved(path.parent_path());
  return folder.empty() ? path.lexically_normal() : folder / path.filename();
}

// An earlier session record may be written over; nothing else of the game's is.
bool isRecord(const fs::path& file) {
  const std::string_view first = record::SessionRecord::kFirstLine;
  // One byte more than the first line is asked for, to see that the line ends there: a longer line
  // that merely begins the same is no record.
  const std::optional<std::string> start = readFileStart(file, first.size() + 1);
  return start && start->starts_with(first) &&
         (start->size() == first.size() || (*start)[first.size()] == '\n' || (*start)[first.size()] == '\r');
}

std::string keptBy(const std::string& name) {
  for (const char* kept : kKeptFiles)
    if (isFileOf(name, kept)) return kept;
  return {};
}

}  // namespace

std::optional<std::string> refusedRecordPlace(const fs::path& record,
                                              const std::vector<fs::path>& gameFolders) {
  // Both sides are resolved before they are compared, or a folder reached through a link would not
  // match.
  const fs::path target = landing(record);
  const std::string name = target.filename().string();
  for (const fs::path& gameFolder : gameFolders) {
    const fs::path folder = resolved(gameFolder);
    if (folder.empty()) continue;
    std::error_code ec;
    if (target.parent_path() == folder) {
      if (const std::string kept = keptBy(name); !kept.empty())
        return "the record would overwrite " + kept + ", a file the game keeps";
      // The name may differ in letter case from the file found, so the message gives the name on
      // disk.
      const fs::path existing = findFileNoCase(folder, name);
      if (!existing.empty() && !isRecord(existing))
        return "the record would overwrite " + existing.filename().string() + ", one of the game's own files";
    }
    // The same file by another name (a hard link, a folder reached another way).
    if (!fs::exists(target, ec)) continue;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code same;
      // An entry that cannot be compared is passed over, and the search goes on.
      if (!fs::equivalent(target, it->path(), same) || same) continue;
      const std::string file = it->path().filename().string();
      if (const std::string kept = keptBy(file); !kept.empty())
        return "the record would overwrite " + kept + ", a file the game keeps";
      if (!isRecord(it->path()))
        return "the record would overwrite " + file + ", one of the game's own files";
    }
  }
  return std::nullopt;
}

int openRecord(const fs::path& record, std::string& why) {
  // O_NONBLOCK: a FIFO that no one reads from fails at once instead of holding the start.
  const int fd = ::open(record.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) {
    why = errno == ENXIO ? "nothing reads from it" : std::strerror(errno);
    return -1;
  }
  struct stat st {};
  // Only a regular file is cut to nothing; ftruncate fails on a FIFO or a terminal, which can
  // still be written to.
  if (::fstat(fd, &st) != 0 || (S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0)) {
    // Taken before close, which may change errno.
    why = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace omok
