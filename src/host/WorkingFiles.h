#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace omok {

// The file `name` in `folder`, its name matched without regard to ASCII letter case as the game
// matches picture and music names; empty when there is none.
std::filesystem::path findFileNoCase(const std::filesystem::path& folder, const std::string& name);

// The whole content of the file `name` in `folder`; nothing when it is missing, not a regular
// file, or cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& folder, const std::string& name);

// Replaces the file `name` in `folder` with `content` in one step: the content goes to a new file
// beside it, which is then renamed over the old one, so a crash or a full disk leaves the old
// content or the new, never an empty or partial file. False when it could not be done; the old
// file is then left as it was and no temporary file remains.
bool replaceFile(const std::filesystem::path& folder, const std::string& name, const std::string& content);

}  // namespace omok
