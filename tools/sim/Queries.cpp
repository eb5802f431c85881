/*
 * Answers a script's questions about the running game and compares the answers with the values the
 * script expects. evaluateQuery deals with the program's own queries and passes the rest to the
 * form's screen; valueMatches brings both sides to one printed form through normaliseValue.
 */
#include "Queries.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Script.h"
#include "host/Query.h"

namespace omok::sim {

namespace {

// The name must pass isPlainFileName before the disk is touched. A file that is missing or cannot
// be opened gives nothing rather than an error.
std::optional<std::string> fileQuery(std::string_view inner) {
  std::optional<std::string> name = parseText(inner);
  if (!name || !isPlainFileName(*name)) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*name, ec)) return std::nullopt;
  std::ifstream in(*name, std::ios::binary);
  if (!in) return std::nullopt;
  return formatText(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// Only a filter ahead of parseNumber: "e" and "-" fail for want of a digit, while "1-2" passes and
// is left for parseNumber to judge.
bool looksNumeric(std::string_view word) {
  if (word.empty()) return false;
  bool digit = false;
  for (char c : word) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
      return false;
  }
  return digit;
}

}  // namespace

std::optional<std::string> evaluateQuery(std::string_view query, ScreenFlow& flow) {
  if (query == "storyChapter") return formatNumber(flow.storyChapter());
  // At least one character must stand between the brackets: file(x) has 7 characters and passes on
  // substr(5, 1), the x.
  if (query.substr(0, 5) == "file(" && query.size() > 6 && query.back() == ')')
    return fileQuery(query.substr(5, query.size() - 6));

  const std::size_t dot = query.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::optional<FormId> form = parseFormName(query.substr(0, dot));
  if (!form) return std::nullopt;
  const std::string_view rest = query.substr(dot + 1);
  // Asked of the flow before the screen is looked up, so a form without a screen can still tell
  // its state.
  if (rest == "state") {
    switch (flow.state(*form)) {
      case ScreenState::None: return "none";
      case ScreenState::Hidden: return "hidden";
      case ScreenState::Shown: return "shown";
    }
  }
  Screen* screen = flow.screen(*form);
  if (screen == nullptr || rest.empty()) return std::nullopt;
  if (rest == "left") return formatNumber(screen->window.left);
  if (rest == "top") return formatNumber(screen->window.top);
  return static_cast<const Screen*>(screen)->query(rest);
}

std::string normaliseValue(std::string_view word) {
  if (!word.empty() && word.front() == '"') {
    if (std::optional<std::string> text = parseText(word)) return formatText(*text);
    return std::string(word);
  }
  if (looksNumeric(word)) {
    if (std::optional<double> n = parseNumber(word)) return formatNumber(*n);
  }
  return std::string(word);
}

bool valueMatches(const std::optional<std::string>& printed, std::string_view expected) {
  // A query without an answer matches no value, not even a "?" in the script.
  return printed && normaliseValue(*printed) == normaliseValue(expected);
}

}  // namespace omok::sim
