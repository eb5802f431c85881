#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "board/Board.h"

namespace omok {

// One piece of a stage layout: its cell and its code, and a picture it first wears instead of
// its code's resting picture (empty for none).
struct LayoutPiece {
  std::string_view cell;  // "g6"
  CellCode code;
  std::string_view disguise;
};

inline constexpr int kLayoutCount = 9;  // eight stages, then the empty board after stage 8

std::span<const LayoutPiece> stageLayout(int layout);

}  // namespace omok
