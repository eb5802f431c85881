#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HeldKeys.h"
#include "host/KeyCodes.h"

namespace omok {
namespace {

struct KeyCase {
  const char* code;
  int legacy;
  int want;
};

const KeyCase kKeys[] = {
    {"KeyA", 65, 65},     {"KeyZ", 229, 90},  // a Hangul input method composing still gives the letter
    {"Digit7", 55, 55},   {"Digit0", 229, 48},     {"Numpad7", 103, 103},
    {"Numpad0", 229, 96}, {"Enter", 13, 13},       {"NumpadEnter", 13, 13},
    {"Escape", 27, 27},   {"Space", 32, 32},       {"ArrowLeft", 37, 37},
    {"F5", 116, 116},     {"Semicolon", 186, 186}, {"Unidentified", 229, 0},  // composing, no place: no code
    {"", 0, 0},           {"KeyAB", 0, 0},         {"Keya", 0, 0},
};

TEST(PageKeyCodes, AKeyGivesTheDesktopsCodeWhateverItTypes) {
  for (const KeyCase& k : kKeys)
    EXPECT_EQ(keyCodeOfPageKey(k.code, k.legacy), k.want) << k.code << " " << k.legacy;
}

TEST(KeyCodes, LettersAreTheirCapitalsDigitsTheirsKeypadDigitsFrom96) {
  EXPECT_EQ(letterKeyCode('a'), 'A');
  EXPECT_EQ(letterKeyCode('Z'), 'Z');
  for (char other : {'@', '[', '`', '{', '5', ' '}) EXPECT_EQ(letterKeyCode(other), 0) << other;
  EXPECT_EQ(digitKeyCode(0, false), '0');
  EXPECT_EQ(digitKeyCode(9, false), '9');
  EXPECT_EQ(digitKeyCode(0, true), 96);
  EXPECT_EQ(digitKeyCode(9, true), 105);
  EXPECT_EQ(digitKeyCode(10, false), 0);
  EXPECT_EQ(digitKeyCode(-1, true), 0);
}

TEST(HeldKeys, KeysDownWhenABoxOpensAreKeptFromItUntilLetGo) {
  HeldKeys keys;
  keys.down("Space");
  keys.down("KeyA");
  keys.up("KeyA");
  keys.boxOpened();
  EXPECT_EQ(keys.keptFromBox(), std::vector<std::string>{"Space"});
  EXPECT_TRUE(keys.keptFromBox("Space"));
  EXPECT_FALSE(keys.keptFromBox("KeyA"));
  keys.down("Enter");  // pressed anew inside the box: it reaches it
  EXPECT_FALSE(keys.keptFromBox("Enter"));
  keys.down("Space", true);  // a repeat of the held key: still kept
  EXPECT_TRUE(keys.keptFromBox("Space"));
  keys.up("Space");
  keys.down("Space");  // let go and pressed again: it reaches the box
  EXPECT_FALSE(keys.keptFromBox("Space"));
  keys.boxClosed();
  keys.boxOpened();  // held through the last box: kept from the next one
  EXPECT_TRUE(keys.keptFromBox("Space"));
  EXPECT_TRUE(keys.keptFromBox("Enter"));
  keys.down("Enter", true);
  EXPECT_TRUE(keys.keptFromBox("Enter"));
  keys.down("Enter");  // pressed anew, its release unseen (let go in another window): it reaches the box
  EXPECT_FALSE(keys.keptFromBox("Enter"));
  EXPECT_TRUE(keys.keptFromBox("Space"));
}

}  // namespace
}  // namespace omok
