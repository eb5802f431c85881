#include "game/GameScreen.h"
#include "host/Effects.h"

namespace omok {

// A click on the board, by mode. A move is the player's piece, its outcome, then the
// computer's answer and its outcome, each step only when the one before left play going on.
void GameScreen::clickCell(Cell c) {
  if (editorMode == 1) return paintCell(c);
  if (specialArmed == 1) return specialAttack(c);
  if (!playerMove(c)) return;
  if (checkFive() == StageResult::Ended) return;
  computerTurn();
}

bool GameScreen::playerMove(Cell c) {
  if (board.at(c) != kEmpty) return false;
  lastMoveRow = c.row;
  lastMoveColumn = c.column;
  setCell(c, CellWrite::Play, kPlayer);
  host().sound().playEffect(effects::kPlayerStone);
  return true;
}

void GameScreen::specialAttack(Cell c) {
  if (board.at(c) != kComputer) {
    host().message("필살기", "나 말고 적을 죽여-_-", Buttons::Ok);
    return;
  }
  setCell(c, CellWrite::Play, kEmpty);
  host().sound().playEffect(effects::kSpecialFired);
  host().message("필살기사용", "이얍!! 필살기 사용^^", Buttons::Ok);
  setGauge(0);
  sideButton(4).enabled = false;
  specialArmed = 0;
}

void GameScreen::armSpecialAttack() {
  host().sound().playEffect(effects::kSpecialArmed);
  host().message("필살기", "없애고 싶은 적을 누르세요^^", Buttons::Ok);
  specialArmed = 1;
}

}  // namespace omok
