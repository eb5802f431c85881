#include "ui/recording/RecordPlace.h"

#include <system_error>

#include "host/GameFiles.h"
#include "host/WorkingFiles.h"

namespace omok {

namespace fs = std::filesystem;

namespace {

fs::path resolved(const fs::path& path) {
  std::error_code ec;
  fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? fs::path() : full;
}

}  // namespace

std::optional<std::string> refusedRecordPlace(const fs::path& record, const fs::path& dataFolder) {
  const fs::path folder = resolved(record.parent_path().empty() ? fs::path(".") : record.parent_path());
  const bool inData = !folder.empty() && folder == resolved(dataFolder);
  const std::string name = record.filename().string();
  for (const char* kept : kKeptFiles) {
    std::error_code ec;
    if ((inData && isFileOf(name, kept)) || fs::equivalent(record, dataFolder / kept, ec))
      return "the record would overwrite " + std::string(kept) + ", a file the game keeps";
  }
  return std::nullopt;
}

}  // namespace omok
