#include "animation/CellAnimation.h"

#include "board/PieceLook.h"

namespace omok {

namespace {

using Grid = std::array<std::array<int, kBoardSize>, kBoardSize>;

// Every timer visits the board column by column, each column from row a down.
template <typename Visit>
void forEachCell(Visit visit) {
  for (int k = 0; k < kBoardSize; ++k)
    for (int r = 0; r < kBoardSize; ++r) visit(Cell{r, k});
}

// One piece at a time shows its lit frame. The flag is read at every cell, so the piece after
// the one just turned plain lights in the same tick; after the last piece goes plain the next
// tick finds no piece to light, and the one after starts again from the first.
void chase(const Board& board, CellCode code, Grid& blink, bool& lit,
           const CellAnimation::ShowPicture& show) {
  const PieceLook look = pieceLook(code);
  forEachCell([&](Cell c) {
    if (board.at(c) != code) return;
    int& state = blink[c.row][c.column];
    if (!lit && state == 0) {
      show(c, look.lit);
      state = 1;
      lit = true;
    } else if (lit && state == 1) {
      show(c, look.resting);
      state = 0;
      lit = false;
    }
  });
}

void cycle(const Board& board, CellCode code, Grid& phases,
           const std::array<std::string_view, kPieceCycleLength>& frames,
           const CellAnimation::ShowPicture& show) {
  forEachCell([&](Cell c) {
    if (board.at(c) != code) return;
    int& phase = phases[c.row][c.column];
    show(c, frames[static_cast<std::size_t>(phase)]);
    phase = (phase + 1) % kPieceCycleLength;
  });
}

}  // namespace

void CellAnimation::clearBlink() {
  playerBlink_ = {};
  computerBlink_ = {};
  playerLit_ = false;
  computerLit_ = false;
}

void CellAnimation::tickPlayerChase(const Board& board, const ShowPicture& show) {
  chase(board, kPlayer, playerBlink_, playerLit_, show);
}

void CellAnimation::tickComputerChase(const Board& board, const ShowPicture& show) {
  chase(board, kComputer, computerBlink_, computerLit_, show);
}

void CellAnimation::tickNeutralCycle(const Board& board, const ShowPicture& show) {
  cycle(board, kNeutral, neutralPhase_, kNeutralFrames, show);
}

void CellAnimation::tickVortexCycle(const Board& board, const ShowPicture& show) {
  cycle(board, kVortex, vortexPhase_, kVortexFrames, show);
}

}  // namespace omok
