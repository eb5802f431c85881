#pragma once

#include <string_view>
#include <vector>

namespace omok {

// The desktop's key codes of the keys every host names alike. A letter key (either case): its
// upper-case ASCII; 0 for another character.
int letterKeyCode(char letter);
// A digit key, 0 to 9: its ASCII on the main keys, 96 and on on the keypad.
int digitKeyCode(int digit, bool keypad);
// The keys a box answers by.
inline constexpr int kEnterKeyCode = 13, kEscapeKeyCode = 27;

// The desktop key code of a key as a web page names it: its place on the keyboard (`code`,
// "KeyA", "Digit7", "Numpad7") and the browser's own number for it (`legacy`, the desktop's
// codes for every other key). A layout or input method that types other letters (Hangul)
// still gives the key's Latin letter or digit. 0 for a key without a code.
int keyCodeOfPageKey(std::string_view code, int legacy);

// The keys the game listens to beyond the board's clicks, Escape and Enter (a box's answers too),
// as a page names them: offered on a touch screen as soft keys.
struct PageKey {
  const char* caption;  // on the soft key
  const char* code;     // the key's place, as the page posts it
  int legacy;           // the browser's number for it
};
const std::vector<PageKey>& softKeys();

}  // namespace omok
