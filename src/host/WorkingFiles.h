#pragma once

#include <cstddef>
#include <filesystem>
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
// The same for a file found by its whole path (as findFileNoCase gives it).
std::optional<std::string> readFileStart(const std::filesystem::path& file, std::size_t limit);
// A descriptor for reading the regular file `file`, opened the same way (never blocking on a
// FIFO, never a device); -1 when there is none. The caller closes it.
int openRegularFile(const std::filesystem::path& file);

// The first line of `text` with its line end (CR LF, LF or CR), of its first `limit` bytes: all a
// file's reader takes from it.
std::string firstLine(std::string text, std::size_t limit);

// Whether `file` is one of the files updateFile keeps for `name`: the file itself, its lock, or
// one of its temporary files.
bool isFileOf(const std::string& file, const std::string& name);

// Reads the first line of the file `name` in `folder` (with its line end, CR LF, LF or CR; at
// most `limit` bytes) and replaces the whole file with what `change` makes of it. A lock (the file
// ".NAME.lock" beside it) is held from the read to the rename, so two copies of the game in one
// folder never lose each other's change. The new content goes to a file beside it, flushed to the
// disk and given the old file's permissions, which is then renamed over the old one: a crash or a
// full disk leaves the old content or the new, never an empty or partial file, and no temporary
// file remains. A file that is not a regular one, cannot be read, or that its owner made read-only
// is left alone; `change` still runs, on nothing for a file it cannot read. Temporary files that a
// killed copy left behind are removed first. A lock another program holds for longer than half a
// second is not waited for: the file is read as it stands, `change` runs on that, and the file is
// left alone (Busy).
FileUpdate updateFile(const std::filesystem::path& folder, const std::string& name, std::size_t limit,
                      const FileChange& change);

}  // namespace omok
