#pragma once

#include <functional>
#include <optional>
#include <string>

#include "record/Script.h"

namespace omok::sim {

// The script's file, read as the run goes: standard input for "-", else a regular file only, so
// that a FIFO, a device or a folder is refused at once instead of blocking or feeding bytes
// without end.
class ScriptFile final : public record::ScriptSource {
 public:
  // `stopped` says whether the run is to stop: a read a signal interrupts ends the script then.
  ScriptFile(int fd, std::string name, std::function<bool()> stopped);
  ~ScriptFile() override;
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;

  // Opens `name`; nothing, with why in `why`, when it cannot be read or is not a regular file.
  static std::optional<int> open(const std::string& name, std::string& why);

  std::size_t read(char* buffer, std::size_t size) override;

 private:
  int fd_;
  std::string name_;
  std::function<bool()> stopped_;
};

}  // namespace omok::sim
