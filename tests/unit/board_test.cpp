/*
 * Checks the two text forms of the board, cell names and rows of codes, in both directions, and
 * which codes count as pieces.
 */
#include "board/Board.h"

#include <gtest/gtest.h>

namespace omok {
namespace {

TEST(CellName, NamesRowLetterAndColumn) {
  EXPECT_EQ(cellName({6, 6}), "g6");
  EXPECT_EQ(cellName({12, 12}), "m12");
  EXPECT_EQ(parseCellName("h3"), (Cell{7, 3}));
  EXPECT_EQ(parseCellName("a0"), (Cell{0, 0}));
  EXPECT_EQ(parseCellName("m12"), (Cell{12, 12}));
}

TEST(CellName, RefusesCellsOffTheBoard) {
  // Rows end at m and columns at 12. Leading zeros, signs, capitals and trailing characters are
  // refused too, so each cell has one spelling.
  for (const char* bad : {"", "g", "n1", "a13", "g-1", "g06", "gx", "G6", "g6x"})
    EXPECT_FALSE(parseCellName(bad).has_value()) << bad;
}

TEST(BoardRows, RoundTripsAndRefusesMalformedRows) {
  Board board;
  board.set(0, 0, kPlayer);
  board.set(12, 12, kVortex);
  const std::string rows = boardRows(board);
  // Thirteen codes and a line break: the player's 1 at a0, then twelve empty cells.
  EXPECT_EQ(rows.substr(0, 14), "1333333333333\n");
  EXPECT_EQ(parseBoardRows(rows), board);
  // Cutting three characters leaves the last row short; the next check puts an unknown code into a
  // full one.
  EXPECT_FALSE(parseBoardRows(rows.substr(0, rows.size() - 3)).has_value());
  EXPECT_FALSE(parseBoardRows(std::string(rows).replace(5, 1, "6")).has_value());
}

TEST(Board, OnlyPlayerAndComputerPiecesCountAsPieces) {
  Board board;
  const std::pair<CellCode, bool> cases[] = {
      {kPlayer, true}, {kComputer, true}, {kEmpty, false}, {kNeutral, false}, {kVortex, false}};
  for (auto [code, piece] : cases) {
    board.set(4, 4, code);
    EXPECT_EQ(board.holdsPiece({4, 4}), piece) << int(code);
  }
}

}  // namespace
}  // namespace omok
