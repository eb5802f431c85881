#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/Command.h"

namespace omok::record {

// One word of a script line; a quoted word keeps its quotes and escapes as written.
struct Word {
  std::string raw;
  bool quoted = false;
};

// Splits a line into words; quoted words may hold spaces. Throws ScriptError on a broken quote.
std::vector<Word> splitWords(std::string_view line);

// A script read line by line; each command is parsed only when it is reached, so the lines
// before a broken one still run.
class Script {
 public:
  explicit Script(std::string_view text);

  // The next command, or nothing at the end. Throws ScriptError for a line it cannot parse.
  std::optional<Command> next();

 private:
  // The next line that is neither blank nor a comment, with its number.
  bool nextLine(std::string_view& line, int& number);

  std::vector<std::string> lines_;
  std::size_t pos_ = 0;
};

}  // namespace omok::record
