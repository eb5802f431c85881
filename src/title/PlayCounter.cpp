/*
 * Reads and writes the play counter's line and picks the greeting for a count. The functions work
 * on strings and numbers only; the caller does the file access.
 */
#include "title/PlayCounter.h"

#include <limits>

namespace omok {

namespace {

constexpr int kLargest = std::numeric_limits<int>::max();

// Up to the first line end, CR or LF.
std::string_view firstLine(std::string_view content) {
  return content.substr(0, content.find_first_of("\r\n"));
}

}  // namespace

std::optional<int> readPlayCount(std::string_view content) {
  const std::string_view line = firstLine(content);
  const std::size_t fixed = kPlayCounterPrefix.size() + kPlayCounterSuffix.size();
  // Prefix and suffix take 15 characters, so a line needs at least 16 to hold a digit.
  if (line.size() <= fixed) return std::nullopt;
  const std::string_view digits = line.substr(kPlayCounterPrefix.size(), line.size() - fixed);
  int count = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    // Tested before multiplying, so the int cannot overflow: after 214748364 a 7 still fits, an 8
    // gives kLargest, and further digits leave it there.
    count = count > (kLargest - digit) / 10 ? kLargest : count * 10 + digit;
  }
  return count;
}

std::string playCountLine(int count) {
  return std::string(kPlayCounterPrefix) + std::to_string(count) + std::string(kPlayCounterSuffix) + "\r\n";
}

int nextPlayCount(int count) {
  return count < kLargest ? count + 1 : kLargest;
}

std::optional<std::string> playGreeting(int count) {
  switch (count) {
    case 1: return "옷 1번째 시군요^^\n재미있게 해주세욥^^\n1번 하고 지우지 마세욥-_-흑";
    case 2: return "안 지우셨군요 휴^^.감동\n설마 2번 하시고 지우는건--";
    case 3: return "고마버요^.^\n자주 심심할때 해주셔요 호호-_-";
    default: break;
  }
  // What is left is 0, which a stored count may be; it gets the general greeting.
  if (count >= 4) return std::nullopt;
  return std::to_string(count) + "번째 입니다^^\n재미있게 해주세요^^";
}

}  // namespace omok
