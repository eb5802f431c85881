#pragma once

#include <stdexcept>
#include <string>

namespace omok::music {

// A fault in a note list, reported as "file:line: message" so the build log points at it.
class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

}  // namespace omok::music
