// Feeds arbitrary counter files to the play counter reader. Whatever it reads must be what the
// digits of the first line say (held at the largest count), the file written for the next start
// must read back as that next count, and a greeting exists for every count read.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "title/PlayCounter.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// The count by long arithmetic on the middle characters, for comparison.
std::optional<int> expected(std::string_view content) {
  const std::string_view line = content.substr(0, content.find_first_of("\r\n"));
  const std::size_t fixed = omok::kPlayCounterPrefix.size() + omok::kPlayCounterSuffix.size();
  if (line.size() <= fixed) return std::nullopt;
  long long count = 0;
  for (char c : line.substr(omok::kPlayCounterPrefix.size(), line.size() - fixed)) {
    if (c < '0' || c > '9') return std::nullopt;
    count = std::min<long long>(count * 10 + (c - '0'), std::numeric_limits<int>::max());
  }
  return static_cast<int>(count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace omok;
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const std::optional<int> count = readPlayCount(content);
  check(count == expected(content));
  if (!count) return 0;
  check(*count >= 0);
  const int next = nextPlayCount(*count);
  const int largest = std::numeric_limits<int>::max();
  check(*count == largest ? next == largest : next == *count + 1);
  const std::string file = playCountLine(next);
  check(file.starts_with(kPlayCounterPrefix) && file.ends_with("\r\n"));
  check(readPlayCount(file) == next);
  // Counts below 4 are greeted, the others are not.
  check(playGreeting(*count).has_value() == (*count < 4));
  return 0;
}
