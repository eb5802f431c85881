#include "board/FiveInARow.h"

namespace omok {

namespace {

// Start cells of every window that lies on the board, in scan order.
struct Scan {
  Direction direction;
  int rowFirst, rowLast;
  int colFirst, colLast, colStep;
};

constexpr std::array<Scan, kDirectionCount> kScans{{
    {kRow, 0, 12, 0, 8, 1},
    {kColumn, 0, 8, 0, 12, 1},
    {kDiagonal, 0, 8, 0, 8, 1},
    {kAntiDiagonal, 0, 8, 12, 4, -1},
}};

FiveLine lineFrom(const Scan& s, Cell start, int winner) {
  const DirectionStep step = kDirectionSteps[s.direction];
  FiveLine line{winner, s.direction, {}};
  for (int i = 0; i < 5; ++i)
    line.cells[i] = Cell{start.row + i * step.rowStep, start.column + i * step.columnStep};
  return line;
}

bool fiveAt(const Board& board, int r, int k, Direction direction, CellCode side) {
  const DirectionStep step = kDirectionSteps[direction];
  for (int i = 0; i < 5; ++i)
    if (board.at(r + i * step.rowStep, k + i * step.columnStep) != side) return false;
  return true;
}

}  // namespace

std::optional<FiveLine> findFive(const Board& board) {
  std::optional<FiveLine> found;
  for (const Scan& s : kScans) {
    // One pass serves both sides; within a direction the computer is judged after the player.
    std::optional<Cell> lastPlayer, lastComputer;
    for (int r = s.rowFirst; r <= s.rowLast; ++r) {
      bool rowHasPlayer = false, rowHasComputer = false;
      for (int k = s.colFirst; k != s.colLast + s.colStep; k += s.colStep) {
        const CellCode first = board.at(r, k);
        if (first == kPlayer && !rowHasPlayer && fiveAt(board, r, k, s.direction, kPlayer)) {
          lastPlayer = Cell{r, k};
          rowHasPlayer = true;  // only the inner loop ends: the scan goes on with the next row
        } else if (first == kComputer && !rowHasComputer && fiveAt(board, r, k, s.direction, kComputer)) {
          lastComputer = Cell{r, k};
          rowHasComputer = true;
        }
      }
    }
    if (lastComputer) {
      found = lineFrom(s, *lastComputer, kComputer);
    } else if (lastPlayer) {
      found = lineFrom(s, *lastPlayer, kPlayer);
    }
  }
  return found;
}

}  // namespace omok
