#include "board/Board.h"

#include <charconv>

namespace omok {

std::string cellName(Cell c) {
  return std::string(1, static_cast<char>('a' + c.row)) + std::to_string(c.column);
}

std::optional<Cell> parseCellName(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || name[0] < 'a' || name[0] > 'm') return std::nullopt;
  int column = -1;
  auto [p, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), column);
  if (ec != std::errc() || p != name.data() + name.size() || !onBoard(0, column)) return std::nullopt;
  if (name.size() == 3 && name[1] == '0') return std::nullopt;
  return Cell{name[0] - 'a', column};
}

std::string boardRows(const Board& board) {
  std::string out;
  for (int r = 0; r < kBoardSize; ++r) {
    for (int k = 0; k < kBoardSize; ++k) out += static_cast<char>('0' + board.at(r, k));
    out += '\n';
  }
  return out;
}

std::optional<Board> parseBoardRows(std::string_view rows) {
  Board board;
  int r = 0, k = 0;
  for (char ch : rows) {
    if (ch == '\n' || ch == '\r' || ch == ' ') {
      if (k != 0 && k != kBoardSize) return std::nullopt;
      if (k == kBoardSize) ++r, k = 0;
      continue;
    }
    if (ch < '1' || ch > '5' || r >= kBoardSize || k >= kBoardSize) return std::nullopt;
    board.set(r, k++, static_cast<CellCode>(ch - '0'));
  }
  if (k == kBoardSize) ++r, k = 0;
  if (r != kBoardSize || k != 0) return std::nullopt;
  return board;
}

}  // namespace omok
