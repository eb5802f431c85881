#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace omok {

inline constexpr int kBoardSize = 13;

// What lies on a cell.
enum CellCode : std::uint8_t {
  kPlayer = 1,
  kComputer = 2,
  kEmpty = 3,
  kNeutral = 4,  // a player piece hit by the computer's special attack
  kVortex = 5,   // a stage obstacle
};

struct Cell {
  int row = 0;     // 0 to 12, rows a to m
  int column = 0;  // 0 to 12
  friend bool operator==(const Cell&, const Cell&) = default;
};

inline bool onBoard(int row, int column) {
  return row >= 0 && row < kBoardSize && column >= 0 && column < kBoardSize;
}

// The one grid of numbers every rule reads.
class Board {
 public:
  Board() { fill(kEmpty); }

  CellCode at(int row, int column) const { return cells_[row][column]; }
  CellCode at(Cell c) const { return at(c.row, c.column); }
  void set(int row, int column, CellCode code) { cells_[row][column] = code; }
  void set(Cell c, CellCode code) { set(c.row, c.column, code); }
  void fill(CellCode code) {
    for (auto& row : cells_) row.fill(code);
  }
  // A piece in the rules' sense: a player or computer piece, not a neutral piece or vortex.
  bool holdsPiece(Cell c) const { return at(c) == kPlayer || at(c) == kComputer; }

  friend bool operator==(const Board&, const Board&) = default;

 private:
  std::array<std::array<CellCode, kBoardSize>, kBoardSize> cells_{};
};

// "g6" is row g (6), column 6.
std::string cellName(Cell c);
std::optional<Cell> parseCellName(std::string_view name);

// 13 lines of 13 digits, row a first: the printed form of a board.
std::string boardRows(const Board& board);
std::optional<Board> parseBoardRows(std::string_view rows);

}  // namespace omok
