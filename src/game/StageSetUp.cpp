#include "game/GameScreen.h"
#include "game/StageTable.h"

namespace omok {

void GameScreen::resetStageValues() {
  setGauge(0);
  specialArmed = 0;
  sideButton(4).enabled = false;
  lastColumnBox().text.clear();
  lastRowBox().text.clear();
  computerMoveCount = 0;
}

void GameScreen::setUpStage() {
  resetStageValues();

  for (int k = 0; k < kBoardSize; ++k) {
    for (int r = 0; r < kBoardSize; ++r) {
      Control& cell = cellControl({r, k});
      cell.tooltip.clear();
      cell.picture = "z2.ico";
      cell.enabled = true;
      cell.visible = true;
    }
  }
  board.fill(kEmpty);
  animation.clearBlink();
  memory.clear();

  if (editorMode == 1) return;

  for (const LayoutPiece& piece : stageLayout(stage)) {
    const Cell c = *parseCellName(piece.cell);
    board.set(c, piece.code);
    showCell(c, std::string(piece.picture));
  }
  // Outside 0 to 8 the story would have no chapter; the retry command keeps the stage at 0 or more.
  flow().storyChapter() = stage;
  ++stage;
  if (stage == 9) stage = 4;
}

}  // namespace omok
