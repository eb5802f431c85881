#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace omok {

// Why a session record may not be written to `record`: it would overwrite a file the game keeps
// in `dataFolder` (the play counter, its lock or its temporary files), by its name there or
// through a link. Nothing when it may.
std::optional<std::string> refusedRecordPlace(const std::filesystem::path& record,
                                              const std::filesystem::path& dataFolder);

}  // namespace omok
