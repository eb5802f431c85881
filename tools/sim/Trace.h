#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace omok::sim {

// `text` with every byte that is not part of well-formed UTF-8 written as \xHH.
std::string escapeInvalidUtf8(std::string_view text);

// The runner's standard output: trace lines stamped with the virtual time, and query answers.
// Once the program has ended nothing more is printed. Every line printed is UTF-8.
class Trace {
 public:
  explicit Trace(std::ostream& out) : out_(out) {}

  // "@T what"
  void event(std::int64_t time, const std::string& what);
  // A line as it is: query answers, FAIL lines, errors.
  void line(const std::string& text);
  void silence() { silenced_ = true; }
  bool silenced() const { return silenced_; }

 private:
  std::ostream& out_;
  bool silenced_ = false;
};

}  // namespace omok::sim
