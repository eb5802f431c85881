#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace omok::source {

// A source file split into lines, with the helpers every source parser shares.
struct SourceLine {
  int number = 0;
  std::string text;  // without the line break and trailing blanks
};

std::vector<SourceLine> splitLines(std::string_view text);

// Blank-separated words; a '#' at the start of a word begins a comment.
std::vector<std::string> words(const std::string& text);

bool isBlankOrComment(const std::string& text);

}  // namespace omok::source
