#pragma once

#include <array>
#include <string_view>

#include "board/Board.h"

namespace omok {

// The frame cycles of neutral pieces and vortices, shown at phases 0 to 8; a cell at rest shows
// the first frame.
inline constexpr int kPieceCycleLength = 9;
inline constexpr std::array<std::string_view, kPieceCycleLength> kNeutralFrames{
    "z.ico", "z-2.ico", "z-2.ico", "z.ico", "2z.ico", "3z.ico", "4z.ico", "5z.ico", "5z.ico"};
inline constexpr std::array<std::string_view, kPieceCycleLength> kVortexFrames{
    "xx.ico", "xx.ico", "xx2.ico", "xx3.ico", "xx4.ico", "xx5.ico", "xx6.ico", "xx5.ico", "xx6.ico"};

// How a cell of each code is shown: its resting picture, the picture of a piece just played,
// the lit frame of its side's blink chase, and the tooltip a move leaves on it. Every picture
// of a piece is named here, so the animation and the board never disagree.
struct PieceLook {
  std::string_view resting;
  std::string_view played;
  std::string_view lit;
  std::string_view tooltip;
};

inline constexpr PieceLook pieceLook(CellCode code) {
  switch (code) {
    case kPlayer: return {"x.ico", "x.ico", "x2.ico", "우리 토롱"};
    case kComputer: return {"y.ico", "y3.ico", "y2.ico", "적 토롱"};
    case kNeutral: return {kNeutralFrames[0], kNeutralFrames[0], kNeutralFrames[0], "무소속 토롱--"};
    case kVortex: return {kVortexFrames[0], kVortexFrames[0], kVortexFrames[0], ""};
    case kEmpty: break;
  }
  return {"z2.ico", "z2.ico", "z2.ico", ""};
}

}  // namespace omok
