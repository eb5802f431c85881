/*
 * Holds the table of font choices, built on first use and shared by later calls, and converts
 * point sizes to pixels. bestFamily looks a design up there and returns a reference into the
 * table, which stays valid while the program runs.
 */
#include "host/FontTable.h"

#include <algorithm>
#include <cmath>

#include "host/Control.h"

namespace omok {

const std::vector<FontChoice>& fontChoices() {
  static const std::vector<FontChoice> table{
      {"굴림", {"NanumGothic", "NanumBarunGothic", "NanumSquare"}},
      {"굴림체", {"NanumGothicCoding", "NanumGothic"}},
      {"돋움", {"NanumGothic", "NanumBarunGothic"}},
      {"돋움체", {"NanumGothicCoding", "NanumGothic"}},
      {"바탕", {"NanumMyeongjo", "NanumGothic"}},
      {"궁서", {"NanumMyeongjo", "NanumGothic"}},
      {"개성체", {"NanumBarunpen", "Nanum Pen Script", "NanumGothic"}},
      {"굵은다빈체", {"Nanum Brush Script", "NanumSquare", "NanumGothic"}},
      {"휴먼엽서체", {"Nanum Pen Script", "NanumBarunpen", "NanumGothic"}},
  };
  return table;
}

const std::string& bestFamily(std::string_view design) {
  const std::vector<FontChoice>& table = fontChoices();
  const auto it =
      std::find_if(table.begin(), table.end(), [&](const FontChoice& c) { return c.design == design; });
  // The fallback is the table's first row, so "굴림" has to stay on top, and each row needs at least
  // one candidate.
  return (it != table.end() ? *it : table.front()).candidates.front();
}

int fontPixels(double points) {
  // 9 points give 12 pixels, 10 give 13.33 and so 13; zero or less gives 1.
  return std::max(1, static_cast<int>(std::lround(points * kPixelsPerPoint)));
}

}  // namespace omok
