#pragma once

#include <array>

namespace omok {

// The four directions a line runs on the board, in the order every scan visits them.
enum Direction { kRow = 0, kColumn = 1, kDiagonal = 2, kAntiDiagonal = 3 };
inline constexpr int kDirectionCount = 4;

// One cell along a direction: down a row and across a column.
struct DirectionStep {
  int rowStep = 0, columnStep = 0;
};
inline constexpr std::array<DirectionStep, kDirectionCount> kDirectionSteps = {{
    {0, 1},   // row
    {1, 0},   // column
    {1, 1},   // diagonal, down to the right
    {1, -1},  // anti-diagonal, down to the left
}};

}  // namespace omok
