/*
 * Supplies a script's bytes from a file or from standard input. open turns a name into a
 * descriptor or a refusal; an object built on that descriptor reads from it and owns it until
 * destroyed.
 */
#include "ScriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Trace.h"

namespace omok::sim {

ScriptFile::ScriptFile(int fd, std::string name, std::function<bool()> stopped)
    : fd_(fd), name_(std::move(name)), stopped_(std::move(stopped)) {}

ScriptFile::~ScriptFile() {
  // Standard input, output and error stay open, as they belong to the whole process.
  if (fd_ > STDERR_FILENO) ::close(fd_);
}

std::optional<int> ScriptFile::open(const std::string& name, std::string& why) {
  if (name == "-") return STDIN_FILENO;
  why.clear();
#ifdef __EMSCRIPTEN__
  // Node's files take no O_NONBLOCK: the kind is checked by name first.
  struct stat named {};
  if (::stat(name.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
    why = "it is not a regular file";
    return std::nullopt;
  }
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
#else
  // O_NONBLOCK keeps a FIFO from blocking the open; the check is on what was opened.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
#endif
  // why stays empty here; the failed open leaves its reason in errno.
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "it is not a regular file";
    return std::nullopt;
  }
#ifndef __EMSCRIPTEN__
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
#endif
  return fd;
}

// 0 stands for the end of the script, whether the file ran out or stopped_ said so after a signal.
// A count below size does not mean the end.
std::size_t ScriptFile::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) {
      if (stopped_ && stopped_()) return 0;
      continue;
    }
    throw record::ScriptError("cannot read the script " + escapeInvalidUtf8(name_) + ": " +
                              std::strerror(errno));
  }
}

}  // namespace omok::sim
