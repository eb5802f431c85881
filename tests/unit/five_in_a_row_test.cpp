/*
 * Builds boards from cell names and checks what findFive reports: the winner, the direction and
 * the first cell of a line of five, or nothing. Where a board holds more than one line, the tests
 * pin down which one is returned, since the result has room for a single line. The last test takes
 * such a line on to GameScreen::strikeBarPlaces and checks where the bars drawn over it lie.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/FiveInARow.h"
#include "game/GameScreen.h"

namespace omok {
namespace {

// The letter is the row and the number the column, both from zero: g2 is row 6, column 2. The
// parsed name is dereferenced unchecked, so every name must be a valid cell.
Board withPieces(const std::vector<std::pair<std::string, CellCode>>& pieces) {
  Board b;
  for (const auto& [name, code] : pieces) b.set(*parseCellName(name), code);
  return b;
}

// Gives one code to all the cells. Lists made this way can be joined to put both sides on one
// board.
std::vector<std::pair<std::string, CellCode>> line(const std::vector<std::string>& cells, CellCode code) {
  std::vector<std::pair<std::string, CellCode>> out;
  for (const std::string& c : cells) out.emplace_back(c, code);
  return out;
}

struct FiveCase {
  const char* what;
  std::vector<std::string> cells;
  Cell start;
  Direction direction;
};

TEST(FindFive, FindsAPlayerFiveInEveryDirectionUpToTheEdges) {
  const FiveCase cases[] = {
      {"row", {"c2", "c3", "c4", "c5", "c6"}, {2, 2}, kRow},
      {"bottom row, right edge", {"m8", "m9", "m10", "m11", "m12"}, {12, 8}, kRow},
      {"column", {"b4", "c4", "d4", "e4", "f4"}, {1, 4}, kColumn},
      {"right column, bottom edge", {"i12", "j12", "k12", "l12", "m12"}, {8, 12}, kColumn},
      {"diagonal", {"a0", "b1", "c2", "d3", "e4"}, {0, 0}, kDiagonal},
      {"diagonal at the corner", {"i8", "j9", "k10", "l11", "m12"}, {8, 8}, kDiagonal},
      {"anti-diagonal", {"a12", "b11", "c10", "d9", "e8"}, {0, 12}, kAntiDiagonal},
      {"anti-diagonal at the corner", {"i4", "j3", "k2", "l1", "m0"}, {8, 4}, kAntiDiagonal},
  };
  for (const FiveCase& c : cases) {
    const std::optional<FiveLine> found = findFive(withPieces(line(c.cells, kPlayer)));
    ASSERT_TRUE(found) << c.what;
    // The first cell is the upper end of the line, or the left end of a row. The anti-diagonal
    // from a12 therefore starts at (0, 12) and runs down to the left.
    EXPECT_EQ(found->cells[0], c.start) << c.what;
    EXPECT_EQ(found->direction, c.direction) << c.what;
    EXPECT_EQ(found->winner, 1) << c.what;
  }
}

// Both g2 to g6 and g3 to g7 are fives here, and the one starting at g2 must be reported.
TEST(FindFive, SixInARowCountsFromTheLeftmostPiece) {
  const auto found = findFive(withPieces(line({"g2", "g3", "g4", "g5", "g6", "g7"}, kPlayer)));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->cells[0], (Cell{6, 2}));
}

TEST(FindFive, AnythingButTheSidesOwnPieceBreaksTheLine) {
  for (CellCode breaker : {kNeutral, kVortex, kEmpty, kComputer}) {
    // With a player piece at g6 this would be six in a row. The breaker leaves four on one side
    // and one on the other.
    auto pieces = line({"g2", "g3", "g4", "g5", "g7"}, kPlayer);
    pieces.emplace_back("g6", breaker);
    EXPECT_FALSE(findFive(withPieces(pieces))) << int(breaker);
  }
  EXPECT_FALSE(findFive(withPieces(line({"g2", "g3", "g4", "g5"}, kPlayer))));
}

TEST(FindFive, TheLastLineFoundCounts) {
  // A move at g6 completing a row and a diagonal: the diagonal is scanned later.
  auto pieces = line({"g2", "g3", "g4", "g5", "g6"}, kPlayer);
  // g6 is already in the row's list, so four more pieces complete the diagonal from c2.
  for (const char* c : {"c2", "d3", "e4", "f5"}) pieces.emplace_back(c, kPlayer);
  auto found = findFive(withPieces(pieces));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->direction, kDiagonal);

  // Both sides in the same direction: the computer is scanned after the player and wins.
  auto both = line({"b0", "b1", "b2", "b3", "b4"}, kPlayer);
  for (const auto& p : line({"k0", "k1", "k2", "k3", "k4"}, kComputer)) both.push_back(p);
  found = findFive(withPieces(both));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->winner, 2);
  EXPECT_EQ(found->cells[0], (Cell{10, 0}));

  // A player row and a computer column: the column direction comes later.
  auto crossed = line({"a0", "a1", "a2", "a3", "a4"}, kPlayer);
  for (const auto& p : line({"c9", "d9", "e9", "f9", "g9"}, kComputer)) crossed.push_back(p);
  found = findFive(withPieces(crossed));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->winner, 2);

  // Within one direction a later start row replaces an earlier one.
  auto rows = line({"a0", "a1", "a2", "a3", "a4"}, kPlayer);
  for (const auto& p : line({"h5", "h6", "h7", "h8", "h9"}, kPlayer)) rows.push_back(p);
  found = findFive(withPieces(rows));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->cells[0], (Cell{7, 5}));
}

TEST(StrikeBars, LieAlongTheLineFromTheStartCellsBottomEdge) {
  // Only the start cell is given, and the other four keep their defaults: the places follow from
  // start and direction. Cells are 32 apart, so column 2 gives 112 + 64 = 176 and row 6 gives 8 +
  // 192, plus 33 to reach the bottom edge. The bars are 31.67 apart, a little less than a cell,
  // which puts the fifth at about 302.67.
  const auto across = GameScreen::strikeBarPlaces({1, kRow, {Cell{6, 2}}});
  EXPECT_DOUBLE_EQ(across[0].left, 176);
  EXPECT_DOUBLE_EQ(across[0].top, 8 + 192 + 33);
  EXPECT_NEAR(across[4].left, 176 + 4 * (33 - 4.0 / 3), 1e-9);
  EXPECT_DOUBLE_EQ(across[4].top, across[0].top);

  // Column 12 puts the first bar at 112 + 384 = 496. Each further bar moves left and down by the
  // same 31.67, so the second lies at about (464.33, 72.67).
  const auto downLeft = GameScreen::strikeBarPlaces({1, kAntiDiagonal, {Cell{0, 12}}});
  EXPECT_NEAR(downLeft[1].left, 112 + 384 - (33 - 4.0 / 3), 1e-9);
  EXPECT_NEAR(downLeft[1].top, 41 + (33 - 4.0 / 3), 1e-9);
}

}  // namespace
}  // namespace omok
