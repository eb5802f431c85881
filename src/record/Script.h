#pragma once

#include <cstddef>
#include <functional>
#include <memory>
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

// Where a script's bytes come from, as they are read.
class ScriptSource {
 public:
  virtual ~ScriptSource() = default;
  // Up to `size` bytes into `buffer`; 0 at the end. Throws ScriptError when it cannot be read.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// A line longer than this is an error: a record's longest line, a file's content with its
// escapes, is a small part of it, and a script without line ends cannot fill the memory.
inline constexpr std::size_t kLongestLineBytes = std::size_t{1} << 20;

// A script read line by line as it runs, so that its length costs no memory; each command is
// parsed only when it is reached, so the lines before a broken one still run.
class Script {
 public:
  explicit Script(std::string text);      // a script made in memory
  explicit Script(ScriptSource& source);  // read from `source` as it goes, which must outlive it

  // Told every line as it is read (without its line end), comments and blank lines too.
  using LineWatch = std::function<void(std::string_view line, int number)>;
  void watchLines(LineWatch watch) { watch_ = std::move(watch); }

  // The next command, or nothing at the end. Throws ScriptError for a line it cannot parse, is
  // too long or cannot be read.
  std::optional<Command> next();

  // The number of the last line read.
  int linesRead() const { return number_; }

  // Reads the lines left without parsing them, for their watcher.
  void skipRest();

 private:
  // The next line as it is in the script, with its number; false at the end.
  bool readLine(std::string_view& line);
  // The next line that is neither blank nor a comment, with its number.
  bool nextLine(std::string_view& line, int& number);

  std::unique_ptr<ScriptSource> owned_;
  ScriptSource& source_;
  LineWatch watch_;
  std::string buffer_;  // bytes read and not yet taken as lines, from `start_` on
  std::size_t start_ = 0;
  std::string line_;    // the line handed out last
  int number_ = 0;      // its number
  bool atEnd_ = false;  // the source has nothing more
  bool done_ = false;   // the last line was handed out
};

}  // namespace omok::record
