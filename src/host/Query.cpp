/*
 * Converts between values and their printed text. formatText and parseText are a pair: what the
 * first escapes the second restores, so a text survives the round trip. formatNumber loses what
 * lies beyond the hundredths. The functions share no state, and the parsers answer malformed input
 * with an empty optional.
 */
#include "host/Query.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace omok {

std::string formatNumber(double value) {
  // Rounding comes first so that 2.999 becomes 3 and prints as "3", not "3.00".
  const double rounded = std::round(value * 100.0) / 100.0;
  // The bound keeps the cast within long long; larger values, infinities and NaN are left to
  // snprintf.
  if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e15) {
    return std::to_string(static_cast<long long>(rounded));
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", rounded);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // 2.50 has become "2.5" by now. A whole number too large for the branch above has lost both
  // decimals and still ends in its point.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string formatText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

std::string formatFlag(bool value) {
  return value ? "1" : "0";
}

std::string formatColor(Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

std::string toLowerAscii(std::string_view s) {
  std::string out(s);
  // tolower is undefined for a negative char, hence the step through unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string formatPicture(std::string_view file) {
  return formatText(toLowerAscii(file));
}

std::optional<std::string> parseText(std::string_view word) {
  if (word.size() < 2 || word.front() != '"' || word.back() != '"') {
    // An opening quote without a closing one is malformed, a lone quote included; other words pass
    // through raw.
    if (!word.empty() && word.front() == '"') return std::nullopt;
    return std::string(word);
  }
  std::string out;
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    char c = word[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash right before the closing quote has nothing left to escape: "a\" is refused.
    if (i + 2 >= word.size()) return std::nullopt;
    switch (word[++i]) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

std::optional<double> parseNumber(std::string_view word) {
  std::string s(word);
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The whole word must be consumed, so 12x fails. An empty word would pass the end test and needs
  // its own.
  if (s.empty() || end != s.c_str() + s.size()) return std::nullopt;
  return v;
}

}  // namespace omok
