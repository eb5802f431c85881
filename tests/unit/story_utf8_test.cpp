#include <gtest/gtest.h>

#include "story/Utf8.h"

namespace omok {
namespace {

// Covers one byte (a), three (가), two (é) and four (the emoji). The last check passes a length
// because a plain literal would end at its zero byte.
TEST(StoryUtf8, DecodesCharactersOfEveryLength) {
  EXPECT_EQ(decodeUtf8("a\r"), U"a\r");
  EXPECT_EQ(decodeUtf8("가나"), U"가나");
  EXPECT_EQ(decodeUtf8("é"), U"é");
  EXPECT_EQ(decodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
  EXPECT_EQ(decodeUtf8(std::string("a\0b", 3)), std::u32string(U"a\0b", 3));
}

TEST(StoryUtf8, EachMalformedByteBecomesOneReplacement) {
  const std::pair<std::string, std::u32string> cases[] = {
      {"\x80", U"\uFFFD"},
      {"\xEA\xB0", U"\uFFFD\uFFFD"},  // cut short at the end
      {"\xEA"
       "a",
       U"\uFFFDa"},                                       // cut short by a plain character
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xFF가", U"\uFFFD가"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(decodeUtf8(bytes), text);
}

TEST(StoryUtf8, EncodesBackAndReplacesWhatIsNoCharacter) {
  for (const char* s : {"", "a", "토롱오목", "C:\\>DATA", "\xF0\x9F\x98\x80"})
    EXPECT_EQ(encodeUtf8(decodeUtf8(s)), s);
  // Built from numbers, since a literal may not name a surrogate or a value past U+10FFFF. Both
  // come out as the three bytes of U+FFFD.
  EXPECT_EQ(encodeUtf8(std::u32string(1, char32_t{0xD800})), "\xEF\xBF\xBD");
  EXPECT_EQ(encodeUtf8(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace omok
