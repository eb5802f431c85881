#include "host/KeyCodes.h"

namespace omok {

namespace {

// The one character after `prefix` in `code` within [first, last], or 0.
char suffixIn(std::string_view code, std::string_view prefix, char first, char last) {
  if (code.size() != prefix.size() + 1 || code.substr(0, prefix.size()) != prefix) return 0;
  const char c = code.back();
  return c >= first && c <= last ? c : 0;
}

// What a browser reports for a key an input method is composing with.
constexpr int kComposing = 229;

}  // namespace

const std::vector<PageKey>& softKeys() {
  static const std::vector<PageKey> keys{{"Esc", "Escape", 27}, {"Enter", "Enter", 13}};
  return keys;
}

int keyCodeOfPageKey(std::string_view code, int legacy) {
  if (const char c = suffixIn(code, "Key", 'A', 'Z')) return c;
  if (const char c = suffixIn(code, "Digit", '0', '9')) return c;
  if (const char c = suffixIn(code, "Numpad", '0', '9')) return 96 + (c - '0');
  if (legacy == kComposing || legacy < 0) return 0;
  return legacy;
}

}  // namespace omok
