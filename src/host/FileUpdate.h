#pragma once

#include <functional>
#include <optional>
#include <string>

namespace omok {

// How a read, change and replace of one of the game's files ended.
enum class FileUpdate {
  Replaced,   // the file now holds the changed content
  LeftAlone,  // the file cannot be read, or its owner made it read-only: it was not touched
  Failed,     // the new content could not be written; the old file is as it was
  Busy,       // another program held the file's lock too long: it was read but not touched
};

// The new content of a file from the first line of its old one (nothing when there was none).
using FileChange = std::function<std::string(const std::optional<std::string>& start)>;

}  // namespace omok
