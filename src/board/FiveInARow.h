#pragma once

#include <array>
#include <optional>

#include "board/Board.h"
#include "board/Direction.h"

namespace omok {

struct FiveLine {
  int winner;  // 1 player, 2 computer
  Direction direction;
  std::array<Cell, 5> cells;  // from the scan's start cell along the direction
};

// The line that counts: the last five found, scanning directions in order and within each the
// player before the computer. A later find replaces an earlier one.
std::optional<FiveLine> findFive(const Board& board);

}  // namespace omok
