#include "game/GameScreen.h"

namespace omok {

void GameScreen::clickCell(Cell c) {
  if (editorMode == 1) return paintCell(c);
  if (specialArmed == 1) return specialAttack(c);
  playerMove(c);
}

void GameScreen::playerMove(Cell c) {
  if (board.at(c) != kEmpty) return;
  showCell(c, "x.ico");
  lastMoveRow = c.row;
  lastMoveColumn = c.column;
  board.set(c, kPlayer);
  cellControl(c).tooltip = "우리 토롱";
  checkFive();
  computerTurn();
}

void GameScreen::specialAttack(Cell c) {
  if (board.at(c) != kComputer) {
    host().message("필살기", "나 말고 적을 죽여-_-", Buttons::Ok);
    return;
  }
  showCell(c, "z2.ico");
  board.set(c, kEmpty);
  cellControl(c).tooltip.clear();
  host().message("필살기사용", "이얍!! 필살기 사용^^", Buttons::Ok);
  setGauge(0);
  sideButton(4).enabled = false;
  specialArmed = 0;
}

void GameScreen::armSpecialAttack() {
  host().message("필살기", "없애고 싶은 적을 누르세요^^", Buttons::Ok);
  specialArmed = 1;
}

}  // namespace omok
