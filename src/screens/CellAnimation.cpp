#include "screens/CellAnimation.h"

namespace omok {

void CellAnimation::clearBlink() {
  playerBlink_ = {};
  computerBlink_ = {};
  playerLit_ = false;
  computerLit_ = false;
}

// The chases and cycles come with the animation work; until then the board rests.
void CellAnimation::tickPlayerChase(const Board&, const ShowPicture&) {}
void CellAnimation::tickComputerChase(const Board&, const ShowPicture&) {}
void CellAnimation::tickNeutralCycle(const Board&, const ShowPicture&) {}
void CellAnimation::tickVortexCycle(const Board&, const ShowPicture&) {}

}  // namespace omok
