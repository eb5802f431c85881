// Comparing printed values with the values a script expects.
#include <gtest/gtest.h>

#include "Queries.h"

namespace omok::sim {
namespace {

TEST(Values, BothSidesAreComparedInTheirPrintedForm) {
  struct Case {
    std::optional<std::string> printed;
    std::string expected;
    bool match;
  };
  const Case cases[] = {
      {"97", "97", true},
      {"97", "97.0", true},
      {"4.25", "4.250", true},
      {"131.33", "131.333", true},
      {"0", "-0", true},
      {"1", "\"1\"", false},  // a number is not a text
      {"\"9999초\"", "\"9999초\"", true},
      {"\"a\\r\\nb\"", "\"a\\r\\nb\"", true},
      {"\"ab\"", "\"a\"", false},
      {"\"\"", "\"\"", true},
      {"shown", "shown", true},
      {"shown", "hidden", false},
      {"192,255,255", "192,255,255", true},
      {"\"x.ico\"", "\"X.ICO\"", false},
      {std::nullopt, "?", false},  // an unknown query fails every expectation
      {std::nullopt, "0", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(valueMatches(c.printed, c.expected), c.match)
        << c.printed.value_or("?") << " vs " << c.expected;
  EXPECT_EQ(normaliseValue("\"탭\\t\""), "\"탭\\t\"");
  EXPECT_EQ(normaliseValue("2.50"), "2.5");
  EXPECT_EQ(normaliseValue("none"), "none");
}

}  // namespace
}  // namespace omok::sim
