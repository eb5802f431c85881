#pragma once

#include <array>
#include <functional>

namespace omok {

inline constexpr int kMiniGameCells = 18;
inline constexpr int kMiniGameIcons = 3;

// floor(r * n) for a uniform r in [0, 1), kept below n.
int drawBelow(double r, int n);

// The cells of icons 0, 1 and 2 for one jump, drawn in that order; an icon whose draw falls on a
// cell already taken by an earlier icon draws again, so the three cells always differ.
std::array<int, kMiniGameIcons> drawJump(const std::function<double()>& random);

}  // namespace omok
