#include <limits>

#include "board/FiveInARow.h"
#include "game/GameScreen.h"

namespace omok {

StageResult GameScreen::checkFive() {
  lineFound = 0;
  const std::optional<FiveLine> line = findFive(board);
  if (!line) return StageResult::Continues;
  lineFound = 1;
  winnerCode = line->winner;
  showStrikeBars(*line);
  endStage();
  return StageResult::Ended;
}

void GameScreen::endStage() {
  if (winnerCode == 1) {
    // The order matters. Showing the story creates it, and its start sets storyChapter to 0;
    // the set-up then writes the chapter of the stage about to begin, which the story reads
    // when its typing starts on its first tick, after this handler has returned.
    flow().handOver(HandOver::PlayerWon);
    hideStrikeBars();
    setUpStage();
    return;
  }
  // The bars stay drawn under the message, so the player sees the line that lost the stage.
  const std::string text = "지셨네요^^ 다시 " + std::to_string(stage) + "스테이지로 돌아갑니다^^";
  if (stage > std::numeric_limits<int>::min()) --stage;
  host().message("END", text, Buttons::Ok);
  hideStrikeBars();
  setUpStage();
}

}  // namespace omok
