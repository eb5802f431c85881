#include "game/FiveInARow.h"
#include "game/GameScreen.h"

namespace omok {

void GameScreen::checkFive() {
  lineFound = 0;
  const std::optional<FiveLine> line = findFive(board);
  if (!line) return;
  lineFound = 1;
  winnerCode = line->winner;
  const std::array<BarPlace, 5> places = strikeBarPlaces(*line);
  for (int i = 0; i < 5; ++i) {
    strikeBar(i).visible = true;
    strikeBar(i).left = places[i].left;
    strikeBar(i).top = places[i].top;
  }
  endStage();
}

void GameScreen::endStage() {
  if (winnerCode == 1) {
    flow().handOver(HandOver::PlayerWon);
  } else {
    const std::string text = "지셨네요^^ 다시 " + std::to_string(stage) + "스테이지로 돌아갑니다^^";
    --stage;
    host().message("END", text, Buttons::Ok);
  }
  for (int i = 0; i < 5; ++i) strikeBar(i).visible = false;
  setUpStage();
}

}  // namespace omok
