#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "title/PlayCounter.h"

namespace omok {
namespace {

struct ReadCase {
  const char* what;
  std::string content;
  std::optional<int> count;
};

TEST(PlayCounterTest, ReadsTheCountBetweenPrefixAndSuffixOfTheFirstLine) {
  const ReadCase cases[] = {
      {"zero", "6515754274204124\r\n", 0},
      {"one digit", "6515754274214124\r\n", 1},
      {"two digits", "65157542742104124\r\n", 10},
      {"no line end", "6515754274274124", 7},
      {"LF alone ends the line", "65157542742124124\nrest", 12},
      {"CR alone ends the line", "65157542742134124\r99", 13},
      {"only the first line counts", "6515754274254124\r\n6515754274294124\r\n", 5},
      {"prefix and suffix not compared", "xxxxxxxxxxx8yyyy\r\n", 8},
      {"damaged suffix", "651575427421414-_-\r\n", 141},
      {"damaged suffix of four", "6515754274214zzzz\r\n", 14},
      {"leading zeros", "651575427420074124\r\n", 7},
      {"largest count",
       "651575427422147483647"
       "4124\r\n",
       INT_MAX},
      {"one beyond the largest",
       "651575427422147483648"
       "4124\r\n",
       INT_MAX},
      {"huge count", "65157542742" + std::string(40, '9') + "4124\r\n", INT_MAX},
      {"empty", "", std::nullopt},
      {"empty first line", "\r\n6515754274254124\r\n", std::nullopt},
      {"no digit between", "651575427424124\r\n", std::nullopt},
      {"too short", "6515\r\n", std::nullopt},
      {"sign", "65157542742+14124\r\n", std::nullopt},
      {"minus", "65157542742-14124\r\n", std::nullopt},
      {"space", "65157542742 14124\r\n", std::nullopt},
      {"letters", "65157542742a14124\r\n", std::nullopt},
      {"garbage", "hello, world! this is not a counter", std::nullopt},
      {"binary", std::string("\0\1\2\3\4\5\6\7\10\11\12\13\14\15\16\17\20", 17), std::nullopt},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(readPlayCount(c.content), c.count) << c.what;
}

TEST(PlayCounterTest, WritesOneLineOfPrefixCountSuffixAndCrLf) {
  EXPECT_EQ(playCountLine(2), "6515754274224124\r\n");
  EXPECT_EQ(playCountLine(2).size(), 18u);
  EXPECT_EQ(playCountLine(10), "65157542742104124\r\n");
  EXPECT_EQ(playCountLine(0), "6515754274204124\r\n");
  EXPECT_EQ(playCountLine(INT_MAX),
            "651575427422147483647"
            "4124\r\n");
  for (int n : {0, 1, 9, 10, 15, 123456, INT_MAX}) EXPECT_EQ(readPlayCount(playCountLine(n)), n) << n;
}

TEST(PlayCounterTest, TheNextCountHoldsAtTheLargest) {
  EXPECT_EQ(nextPlayCount(0), 1);
  EXPECT_EQ(nextPlayCount(9), 10);
  EXPECT_EQ(nextPlayCount(INT_MAX - 1), INT_MAX);
  EXPECT_EQ(nextPlayCount(INT_MAX), INT_MAX);
}

TEST(PlayCounterTest, GreetsTheFirstThreeStartsAndTheCountZero) {
  const struct {
    int count;
    std::optional<std::string> text;
  } cases[] = {
      {0, "0번째 입니다^^\n재미있게 해주세요^^"},
      {1, "옷 1번째 시군요^^\n재미있게 해주세욥^^\n1번 하고 지우지 마세욥-_-흑"},
      {2, "안 지우셨군요 휴^^.감동\n설마 2번 하시고 지우는건--"},
      {3, "고마버요^.^\n자주 심심할때 해주셔요 호호-_-"},
      {4, std::nullopt},
      {9, std::nullopt},
      {15, std::nullopt},
      {INT_MAX, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(playGreeting(c.count), c.text) << c.count;
}

}  // namespace
}  // namespace omok
