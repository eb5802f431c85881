#pragma once

#include <array>
#include <optional>

#include "game/Board.h"

namespace omok {

enum class LineDirection { Horizontal = 1, Vertical = 2, DiagonalDownRight = 3, DiagonalDownLeft = 4 };

struct FiveLine {
  Cell start;
  int winner;  // 1 player, 2 computer
  LineDirection direction;
};

// The line that counts: the last five found, scanning directions in order and within each the
// player before the computer. A later find replaces an earlier one.
std::optional<FiveLine> findFive(const Board& board);

struct BarPlace {
  double left, top;
};
// Where the five strike bars lie along a found line, from the start cell's bottom edge.
std::array<BarPlace, 5> strikeBarPlaces(const FiveLine& line);

}  // namespace omok
