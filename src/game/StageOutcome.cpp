#include <limits>

#include "board/FiveInARow.h"
#include "game/GameScreen.h"
#include "host/Effects.h"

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
    host().sound().playEffect(effects::kFiveWon);
    // The story plays the chapter of the stage about to be laid out.
    flow().handOver(HandOver::PlayerWon, {.storyChapter = stage});
    hideStrikeBars();
    setUpStage();
    return;
  }
  // The bars stay drawn under the message, so the player sees the line that lost the stage.
  const std::string text = "지셨네요^^ 다시 " + std::to_string(stage) + "스테이지로 돌아갑니다^^";
  if (stage > std::numeric_limits<int>::min()) --stage;
  host().sound().playEffect(effects::kStageLost);
  host().message("END", text, Buttons::Ok);
  hideStrikeBars();
  setUpStage();
}

}  // namespace omok
