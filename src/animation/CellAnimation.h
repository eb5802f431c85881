#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "board/Board.h"

namespace omok {

// Per-cell sprite animation of the board: the blink chases of the two sides and the frame
// cycles of neutral pieces and vortices. It only swaps pictures; it never changes the board.
class CellAnimation {
 public:
  using ShowPicture = std::function<void(Cell, std::string_view picture)>;

  // The stage set-up clears the chases; the cycles' phases belong to the cells and stay.
  void clearBlink();

  void tickPlayerChase(const Board& board, const ShowPicture& show);
  void tickComputerChase(const Board& board, const ShowPicture& show);
  void tickNeutralCycle(const Board& board, const ShowPicture& show);
  void tickVortexCycle(const Board& board, const ShowPicture& show);

  bool playerBlinkLit() const { return playerLit_; }
  bool computerBlinkLit() const { return computerLit_; }
  bool playerBlink(Cell c) const { return playerBlink_[c.row][c.column] == 1; }
  bool computerBlink(Cell c) const { return computerBlink_[c.row][c.column] == 1; }
  // The step of its frame cycle each cell shows next; it stays with the cell.
  int neutralPhase(Cell c) const { return neutralPhase_[c.row][c.column]; }
  int vortexPhase(Cell c) const { return vortexPhase_[c.row][c.column]; }

 private:
  using Grid = std::array<std::array<int, kBoardSize>, kBoardSize>;
  Grid playerBlink_{};
  Grid computerBlink_{};
  bool playerLit_ = false;
  bool computerLit_ = false;
  Grid neutralPhase_{};
  Grid vortexPhase_{};
};

}  // namespace omok
