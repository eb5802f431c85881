#include "board/StageTable.h"
#include "game/GameScreen.h"

namespace omok {

namespace {

constexpr int kRepeatFromStage = 4;

}  // namespace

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
      setCell({r, k}, CellWrite::Lay, kEmpty);
      cellControl({r, k}).enabled = true;
      cellControl({r, k}).visible = true;
    }
  }
  animation.clearBlink();
  memory.clear();

  if (editorMode == 1) return;

  for (const LayoutPiece& piece : stageLayout(stage))
    setCell(*parseCellName(piece.cell), CellWrite::Lay, piece.code, piece.disguise);
  // Outside 0 to 8 the story would have no chapter; the retry command keeps the stage at 0 or more.
  flow().handOver(HandOver::StageSetUp, {.storyChapter = stage});
  // After the last layout the game goes round the later stages again; a stage past it (only a
  // crafted one) does the same.
  stage = stage >= kLayoutCount - 1 ? kRepeatFromStage : stage + 1;
}

}  // namespace omok
