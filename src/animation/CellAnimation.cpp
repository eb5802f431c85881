#include "animation/CellAnimation.h"

namespace omok {

namespace {

struct CycleStep {
  const char* neutral;  // frame of a neutral piece (code 4)
  const char* vortex;   // frame of a vortex (code 5)
  int next;
};

// Indexed by the cell's phase.
// clang-format off
constexpr CycleStep kCycle[CellAnimation::kCycleLength] = {
    /* 0 */ {"z.ico",   "xx.ico",  1},
    /* 1 */ {"z-2.ico", "xx.ico",  2},
    /* 2 */ {"z-2.ico", "xx2.ico", 3},
    /* 3 */ {"z.ico",   "xx3.ico", 4},
    /* 4 */ {"2z.ico",  "xx4.ico", 5},
    /* 5 */ {"3z.ico",  "xx5.ico", 6},
    /* 6 */ {"4z.ico",  "xx6.ico", 7},
    /* 7 */ {"5z.ico",  "xx5.ico", 8},
    /* 8 */ {"5z.ico",  "xx6.ico", 0},
};
// clang-format on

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
void chase(const Board& board, CellCode code, Grid& blink, bool& lit, const char* plainFrame,
           const char* litFrame, const CellAnimation::ShowPicture& show) {
  forEachCell([&](Cell c) {
    if (board.at(c) != code) return;
    int& state = blink[c.row][c.column];
    if (!lit && state == 0) {
      show(c, litFrame);
      state = 1;
      lit = true;
    } else if (lit && state == 1) {
      show(c, plainFrame);
      state = 0;
      lit = false;
    }
  });
}

void cycle(const Board& board, CellCode code, Grid& phases, const char* CycleStep::*frame,
           const CellAnimation::ShowPicture& show) {
  forEachCell([&](Cell c) {
    if (board.at(c) != code) return;
    int& phase = phases[c.row][c.column];
    if (phase < 0 || phase >= CellAnimation::kCycleLength) return;
    const CycleStep& step = kCycle[phase];
    show(c, step.*frame);
    phase = step.next;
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
  chase(board, kPlayer, playerBlink_, playerLit_, "x.ico", "x2.ico", show);
}

void CellAnimation::tickComputerChase(const Board& board, const ShowPicture& show) {
  chase(board, kComputer, computerBlink_, computerLit_, "y.ico", "y2.ico", show);
}

void CellAnimation::tickNeutralCycle(const Board& board, const ShowPicture& show) {
  cycle(board, kNeutral, neutralPhase_, &CycleStep::neutral, show);
}

void CellAnimation::tickVortexCycle(const Board& board, const ShowPicture& show) {
  cycle(board, kVortex, vortexPhase_, &CycleStep::vortex, show);
}

}  // namespace omok
