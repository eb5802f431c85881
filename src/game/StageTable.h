#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "game/Board.h"

namespace omok {

// One piece of a stage layout: its cell, its code and the picture it first shows.
struct LayoutPiece {
  std::string_view cell;  // "g6"
  CellCode code;
  std::string_view picture;
};

inline constexpr int kLayoutCount = 9;  // eight stages, then the empty board after stage 8

std::span<const LayoutPiece> stageLayout(int layout);

}  // namespace omok
