/*
 * Turns values from a random source passed in by the caller into cell numbers, redrawing until a
 * jump's cells differ.
 */
#include "minigame/JumpDraw.h"

#include <algorithm>
#include <cmath>

namespace omok {

int drawBelow(double r, int n) {
  // With n = 18, r = 0.5 gives 9, and an r of 1 is held at 17.
  return std::clamp(static_cast<int>(std::floor(r * n)), 0, n - 1);
}

std::array<int, kMiniGameIcons> drawJump(const std::function<double()>& random) {
  std::array<int, kMiniGameIcons> cells{};
  for (int icon = 0; icon < kMiniGameIcons; ++icon) {
    // Looks at earlier icons alone: the unfilled entries are zeros and would make cell 0 seem
    // taken.
    const auto taken = [&](int cell) {
      return std::find(cells.begin(), cells.begin() + icon, cell) != cells.begin() + icon;
    };
    int cell = drawBelow(random(), kMiniGameCells);
    while (taken(cell)) cell = drawBelow(random(), kMiniGameCells);
    cells[static_cast<std::size_t>(icon)] = cell;
  }
  return cells;
}

}  // namespace omok
