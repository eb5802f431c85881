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

int letterKeyCode(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a' + 'A';
  return letter >= 'A' && letter <= 'Z' ? letter : 0;
}

int digitKeyCode(int digit, bool keypad) {
  if (digit < 0 || digit > 9) return 0;
  return (keypad ? 96 : '0') + digit;
}

const std::vector<PageKey>& softKeys() {
  static const std::vector<PageKey> keys{{"Esc", "Escape", kEscapeKeyCode},
                                         {"Enter", "Enter", kEnterKeyCode}};
  return keys;
}

int keyCodeOfPageKey(std::string_view code, int legacy) {
  if (const char c = suffixIn(code, "Key", 'A', 'Z')) return letterKeyCode(c);
  if (const char c = suffixIn(code, "Digit", '0', '9')) return digitKeyCode(c - '0', false);
  if (const char c = suffixIn(code, "Numpad", '0', '9')) return digitKeyCode(c - '0', true);
  if (legacy == kComposing || legacy < 0) return 0;
  return legacy;
}

}  // namespace omok
