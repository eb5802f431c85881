#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "host/FileUpdate.h"

namespace omok {

// The file `name` in `folder`, its name matched without regard to ASCII letter case as the game
// matches picture and music names; empty when there is none.
std::filesystem::path findFileNoCase(const std::filesystem::path& folder, const std::string& name);

// The first `limit` bytes of the file `name` in `folder`; nothing when it is missing, not a
// regular file, or cannot be read. A FIFO or a device is never opened for reading, so it can
// neither block nor feed bytes without end.
std::optional<std::string> readFileStart(const std::filesystem::path& folder, const std::string& name,
                                         std::size_t limit);
inline std::optional<std::string> readWholeFile(const std::filesystem::path& folder,
                                                const std::string& name) {
  return readFileStart(folder, name, std::numeric_limits<std::size_t>::max());
}

// Replaces the file `name` in `folder` with `content` in one step: the content goes to a new file
// beside it, flushed to the disk, which is then renamed over the old one, so a crash or a full
// disk leaves the old content or the new, never an empty or partial file. The new file keeps the
// old one's permissions. False when it could not be done; the old file is then left as it was and
// no temporary file remains.
bool replaceFile(const std::filesystem::path& folder, const std::string& name, const std::string& content);

// Reads the first `limit` bytes of the file `name` in `folder` and replaces the file with what
// `change` makes of them, holding a lock (the file `.NAME.lock` beside it) from the read to the
// rename, so two copies of the game in one folder never lose each other's change. A file that is
// not a regular file, cannot be read, or that its owner made read-only is left alone; `change`
// still runs, on nothing for a file it cannot read. Temporary files a killed copy left behind are
// removed first.
FileUpdate updateFile(const std::filesystem::path& folder, const std::string& name, std::size_t limit,
                      const FileChange& change);

}  // namespace omok
