/*
 * Gives source parsers numbered lines and their words, with comments and trailing blanks dropped.
 */
#include "SourceText.h"

#include <sstream>

namespace omok::source {

std::vector<SourceLine> splitLines(std::string_view text) {
  std::vector<SourceLine> lines;
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.pop_back();
    lines.push_back({++number, line});
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    // Only a leading '#' ends the line, so "a#b" stays one word.
    if (word[0] == '#') break;
    out.push_back(word);
  }
  return out;
}

bool isBlankOrComment(const std::string& text) {
  return words(text).empty();
}

}  // namespace omok::source
