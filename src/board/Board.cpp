/*
 * Converts cells and whole boards to and from text, for both printing and reading back. The two
 * parsers return nothing when the text does not fit, so a caller never gets a half-filled board.
 */
#include "board/Board.h"

#include "host/CellNames.h"

namespace omok {

static_assert(kBoardSize == kNamedCellSide, "scripts name every cell of the board");

std::string cellName(Cell c) {
  return cellWord({c.row, c.column});
}

std::optional<Cell> parseCellName(std::string_view name) {
  const std::optional<CellName> c = parseCellWord(name);
  if (!c) return std::nullopt;
  return Cell{c->row, c->column};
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
      // A separator counts only at a row's edge: after 13 digits it ends the row, at column 0 it
      // is skipped, and after 5 digits it makes the text invalid.
      if (k != 0 && k != kBoardSize) return std::nullopt;
      if (k == kBoardSize) ++r, k = 0;
      continue;
    }
    if (ch < '1' || ch > '5' || r >= kBoardSize || k >= kBoardSize) return std::nullopt;
    board.set(r, k++, static_cast<CellCode>(ch - '0'));
  }
  // The last row may end without a separator, so it is closed here before the row count is
  // checked.
  if (k == kBoardSize) ++r, k = 0;
  if (r != kBoardSize || k != 0) return std::nullopt;
  return board;
}

}  // namespace omok
