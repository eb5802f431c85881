#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace omok {

// Why a session record may not be written to `record`: it would overwrite one of the game's own
// files, that is any file in one of `gameFolders` (its pictures and music, the play counter, its
// lock or its temporary files) other than an earlier record: by its name there, in any letter
// case as the game finds its files, through a link (a dangling one too) or as a second name of
// the same file. Nothing when it may.
std::optional<std::string> refusedRecordPlace(const std::filesystem::path& record,
                                              const std::vector<std::filesystem::path>& gameFolders);

// The record opened for writing and emptied; -1, with why in `why`, when it cannot be. A FIFO no
// one reads from is refused rather than waited on.
int openRecord(const std::filesystem::path& record, std::string& why);

}  // namespace omok
