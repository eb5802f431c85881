#pragma once

#include <string_view>

namespace omok {

// The desktop key code of a key as a web page names it: its place on the keyboard (`code`,
// "KeyA", "Digit7", "Numpad7") and the browser's own number for it (`legacy`, the desktop's
// codes for every other key). A layout or input method that types other letters (Hangul)
// still gives the key's Latin letter or digit. 0 for a key without a code.
int keyCodeOfPageKey(std::string_view code, int legacy);

}  // namespace omok
