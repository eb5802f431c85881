/*
 * Builds two fixed texts, each from string literals that joinWithCr puts on lines of their own,
 * with a row of dashes reused as the separator.
 */
#include "game/InfoBoxes.h"

#include "host/Text.h"

namespace omok {

std::string aboutText() {
  const char* rule = "------------------------";
  return joinWithCr({"      -- 나풀 오목 --", rule, "프로 그래밍 :도토리", "그래픽(자작):도토리", rule,
                     "   나우누리 ID: dotori77", "   하이텔 ID: dotoree", rule, "   이 게임은 ",
                     "   타타루기를 닮은", "   친구를 위해 원래  ", "   토롱오목2를 각색한 ",
                     "   것입니다^^.", rule});
}

// Long sentences are broken by hand, here and there inside a word, so rewording one literal
// usually means shifting words in its neighbours too.
std::string hintText() {
  const char* rule = "-------------------------------------";
  return joinWithCr({rule, "               흰트                  ", rule,
                     "1탄~5탄까지는 무난하게 깨실수 있고요,", "6~7탄은 버그를 이용하시면 쉽게 깨실수",
                     "있습니다.^^ 그러나! 8탄은 -_-;; ..", "처음에 적이 2x2로 시작합니다.",
                     "처음에 두실때 8공간에 한번씩 다 둬보", "시면 이길수 있을겁니다.(-_-)",
                     "열심히 하세요~! 오목의 천재가", " 되시길!!  -_-;;", rule,
                     " P.S: 치트키는 엔터를 치신후 ", " 내용을 입력하세요!",
                     " 수수께끼: 밤하늘에서 떨어지는 별을", " 세 글자로 부르면? 그게 치트키!", rule});
}

}  // namespace omok
