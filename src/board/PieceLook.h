#pragma once

#include <string_view>

#include "board/Board.h"

namespace omok {

// How a cell of each code is shown: its resting picture, the picture of a piece just played,
// and the tooltip a move leaves on it.
struct PieceLook {
  std::string_view resting;
  std::string_view played;
  std::string_view tooltip;
};

inline constexpr PieceLook pieceLook(CellCode code) {
  switch (code) {
    case kPlayer: return {"x.ico", "x.ico", "우리 토롱"};
    case kComputer: return {"y.ico", "y3.ico", "적 토롱"};
    case kNeutral: return {"z.ico", "z.ico", "무소속 토롱--"};
    case kVortex: return {"xx.ico", "xx.ico", ""};
    case kEmpty: break;
  }
  return {"z2.ico", "z2.ico", ""};
}

}  // namespace omok
