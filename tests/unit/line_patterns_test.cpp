/*
 * Tests the line scans, which look for patterns of pieces along rows, columns and both diagonals,
 * against a second catalogue written by hand. For each scan, one test compares windowMatches with
 * an independent oracle over all codes, and others lay sample windows on an empty board and check
 * which directions runLineScan reports and which cell it answers. Tables of drawn boards then
 * settle which of several matches wins and where a blocked line is answered. The last groups cover
 * the OpponentMemory that two scans carry from call to call, and the shapes around a lone computer
 * piece.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "opponent/LinePatterns.h"
#include "opponent_boards.h"

namespace omok {
namespace {

using testing::boardOf;
using testing::cellAt;

// The catalogue written out independently of the table: X, Y, E; x anything but X, y anything
// but Y, * an end judged with the other end.
enum class Ends { Any, NotBothX, FreeEnd };
// One scan as the tests expect it. A window is read from its start cell along the direction, one
// symbol per cell, and positions count from 0 at that start.
struct Expected {
  ScanId id;
  const char* name;
  const char* window;
  Ends ends;
  bool diagonals;  // scans the diagonal and anti-diagonal too
  // Cells beyond the window on each side that must lie on the board as well; -1 when the window's
  // first and last cell may lie beyond the board.
  int margin;
  // Position of the answer, which may lie outside the window: for XXXX, 4 is the cell right after
  // the last piece.
  int target;
  // The same along the anti-diagonal. It differs only for the computer four, which answers at
  // position 5 there and at position 0 in the other directions.
  int antiDiagonalTarget;
};
// The rows stand in the order of the scan table; TableRowsFollowTheRunOrder compares the two by
// index.
const Expected kExpected[] = {
    {ScanId::ComputerOpenTwo, "scanComputerOpenTwo", "EYYE", Ends::Any, true, 0, 3, 3},
    {ScanId::PlayerAlternating, "scanPlayerAlternating", "XEXEXEX", Ends::Any, false, 0, 3, 3},
    {ScanId::PlayerOpenThree, "scanPlayerOpenThree", "EXXXE", Ends::Any, true, 0, 0, 0},
    {ScanId::ComputerOpenThree, "scanComputerOpenThree", "EYYYE", Ends::Any, true, 0, 4, 4},
    {ScanId::PlayerBrokenThreeA, "scanPlayerBrokenThreeA", "yXEXXy", Ends::Any, true, 0, 2, 2},
    {ScanId::PlayerBrokenThreeB, "scanPlayerBrokenThreeB", "yXXEXy", Ends::Any, true, 0, 3, 3},
    {ScanId::ComputerBrokenThreeA, "scanComputerBrokenThreeA", "*YEYY*", Ends::NotBothX, true, 0, 2, 2},
    {ScanId::ComputerBrokenThreeB, "scanComputerBrokenThreeB", "*YYEY*", Ends::NotBothX, true, 0, 3, 3},
    {ScanId::PlayerFour, "scanPlayerFour", "XXXX", Ends::Any, true, 1, 4, 4},
    {ScanId::ComputerFour, "scanComputerFour", "*YYYY*", Ends::FreeEnd, true, -1, 0, 5},
    {ScanId::PlayerThree, "scanPlayerThree", "XXX", Ends::Any, true, 1, 3, 3},
};

// Stands for a window cell beyond the board.
constexpr CellCode kBeyond = static_cast<CellCode>(0);

// Judges a window in two passes: each cell against its own symbol, then both ends together. A cell
// beyond the board carries a code that equals none of the five real ones, so the end rule can tell
// it from an empty cell.
bool oracle(const Expected& e, const std::vector<CellCode>& codes) {
  const int n = static_cast<int>(codes.size());
  for (int k = 0; k < n; ++k) {
    const CellCode c = codes[k];
    switch (e.window[k]) {
      case 'X':
        if (c != kPlayer) return false;
        break;
      case 'Y':
        if (c != kComputer) return false;
        break;
      case 'E':
        if (c != kEmpty) return false;
        break;
      case 'x':
        if (c == kPlayer) return false;
        break;
      case 'y':
        if (c == kComputer) return false;
        break;
      // `*` sets no condition of its own; the end rule below decides about it.
      default: break;
    }
  }
  const CellCode first = codes.front(), last = codes.back();
  switch (e.ends) {
    case Ends::Any: return true;
    case Ends::NotBothX: return !(first == kPlayer && last == kPlayer);
    case Ends::FreeEnd: {
      // Closed: beyond the board, a player piece, a neutral piece or a vortex.
      const auto closed = [](CellCode c) { return c != kEmpty && c != kComputer; };
      // One end must be empty and the other must not hold a computer piece, which would make the
      // line five long. Two empty ends pass by the first half, closed then empty by the second,
      // and two closed ends fail both.
      return (first == kEmpty && last != kComputer) || (closed(first) && last == kEmpty);
    }
  }
  return false;
}

// A window that matches: the pieces of the pattern on empty cells.
CellCode sampleCode(char symbol) {
  // The end symbols x, y and * become empty cells as well, which satisfies each of the three end
  // rules.
  return symbol == 'X' ? kPlayer : symbol == 'Y' ? kComputer : kEmpty;
}

// Checks no bounds: the result may lie off the board, and callers ask onBoard where that matters.
// A negative k gives cells before the start.
Cell step(Cell start, int direction, int k) {
  return {start.row + k * kDirectionSteps[direction].rowStep,
          start.column + k * kDirectionSteps[direction].columnStep};
}

class LineCatalogueTest : public ::testing::TestWithParam<Expected> {};

TEST_P(LineCatalogueTest, RowHasItsNameAndLength) {
  const Expected& e = GetParam();
  const LineScan& scan = lineScan(e.id);
  EXPECT_EQ(scan.name, e.name);
  EXPECT_EQ(scan.length, static_cast<int>(std::string(e.window).size()));
}

// Every combination of the five codes in one window, in every direction; where the window's ends
// may lie beyond the board, also with its first or its last cell beyond it.
TEST_P(LineCatalogueTest, WindowMatchesExactlyItsCodes) {
  const Expected& e = GetParam();
  const LineScan& scan = lineScan(e.id);
  const int n = static_cast<int>(std::string(e.window).size());
  // Start cells for one layout, in the order row, column, diagonal, anti-diagonal. In each
  // direction the same window position falls off the board, or none does.
  struct Placement {
    Cell start[kDirectionCount];
    int beyond;  // the window position beyond the board, -1 for none
  };
  // Far enough from the edges for the longest window, seven cells: the anti-diagonal from column
  // 10 ends at column 10 - 6 = 4.
  const Placement inside{{{3, 2}, {2, 5}, {2, 2}, {2, 10}}, -1};
  const Placement firstBeyond{{{3, -1}, {-1, 5}, {-1, 2}, {-1, 10}}, 0};
  // Puts position n - 1 one cell off the board. With n = 6 on 13 columns the row starts at column
  // 8 and ends at column 13; the anti-diagonal runs to the left, so it starts at column n - 2 = 4
  // and ends at -1.
  const Placement lastBeyond{
      {{3, kBoardSize - n + 1}, {kBoardSize - n + 1, 5}, {2, kBoardSize - n + 1}, {2, n - 2}}, n - 1};
  std::vector<Placement> placements{inside};
  if (e.margin < 0) placements.insert(placements.end(), {firstBeyond, lastBeyond});
  for (const Placement& p : placements) {
    const int free = p.beyond < 0 ? n : n - 1;
    int combinations = 1;
    // Five to the power of the cells that can hold a code: 15625 for a window of six, 3125 when
    // one of its ends is off the board.
    for (int k = 0; k < free; ++k) combinations *= 5;
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      const Cell start = p.start[direction];
      for (int index = 0; index < combinations; ++index) {
        // A new board each time, so that no piece of the previous combination is left standing.
        Board board;
        std::vector<CellCode> codes(n, kBeyond);
        // The index is read as a number in base 5, lowest digit first, one digit per cell. Index 7
        // gives code 3 at the first cell, code 2 at the second and code 1 at the rest.
        for (int k = 0, rest = index; k < n; ++k) {
          // The cell off the board keeps kBeyond and uses up no digit; otherwise some combinations
          // would come twice and others not at all.
          if (k == p.beyond) continue;
          codes[k] = static_cast<CellCode>(1 + rest % 5);
          rest /= 5;
          board.set(step(start, direction, k), codes[k]);
        }
        // The first mismatch ends the test, since one wrong rule could otherwise be reported
        // thousands of times.
        ASSERT_EQ(windowMatches(scan, board, start, direction), oracle(e, codes))
            << e.name << " direction " << direction << " start " << start.row << "," << start.column
            << " combination " << index;
      }
    }
  }
}

// Where a scan answers for the window at `start`: its target, or the other end when the target is
// not an empty cell on the board for a scan whose ends may lie beyond it.
Cell answerCell(const Expected& e, const Board& board, Cell start, int direction) {
  const int n = static_cast<int>(std::string(e.window).size());
  const int k = direction == kAntiDiagonal ? e.antiDiagonalTarget : e.target;
  const Cell target = step(start, direction, k);
  // Applies to the computer four alone, the one scan with a negative margin. n - 1 - k mirrors the
  // position, so 0 falls back to 5 and 5 to 0.
  if (e.margin < 0 && !(onBoard(target.row, target.column) && board.at(target) == kEmpty))
    return step(start, direction, n - 1 - k);
  // The remembering scans also have a fallback, for a computer piece on the target. The boards
  // built from sampleCode hold none there, so that case is left to the answer table.
  return target;
}

// A scan visits exactly the start cells whose window lies on the board (with the cells before
// and after it for the remembering scans, without its ends for the computer four), and answers at
// its target position.
TEST_P(LineCatalogueTest, VisitsEveryStartCellThatFitsAndAnswersAtItsTarget) {
  const Expected& e = GetParam();
  const int n = static_cast<int>(std::string(e.window).size());
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    // Only the alternating scan leaves out the diagonals; laid along one, its window must go
    // unnoticed.
    const bool scanned = e.diagonals || direction == kRow || direction == kColumn;
    // Starts one row or column outside the board are tried too, because the computer four may
    // begin there and the other scans must not.
    for (int row = -1; row <= kBoardSize; ++row) {
      for (int column = -1; column <= kBoardSize; ++column) {
        const Cell start{row, column};
        Board board;
        bool fits = true;
        // Margin 1 adds a cell on each side, margin -1 leaves out both ends. For XXXX in a row k
        // runs from -1 to 4, so start columns 1 to 8 fit; for the computer four k runs from 1 to
        // 4, so columns -1 to 8 fit.
        for (int k = -e.margin; k < n + e.margin; ++k) {
          const Cell c = step(start, direction, k);
          fits = fits && onBoard(c.row, c.column);
        }
        if (e.margin < 0) {
          // Both ends beyond the board (along a diagonal near a corner): the four is dead.
          const Cell first = step(start, direction, 0), last = step(start, direction, n - 1);
          fits = fits && (onBoard(first.row, first.column) || onBoard(last.row, last.column));
        }
        for (int k = 0; k < n; ++k) {
          const Cell c = step(start, direction, k);
          // The part that lies on the board is laid down even when the window does not fit, so a
          // pattern cut off by the edge must not match either.
          if (onBoard(c.row, c.column)) board.set(c, sampleCode(e.window[k]));
        }
        // A cell off the board, so that an untouched target can be told from an answer.
        Cell target{-1, -1};
        OpponentMemory memory;
        const FoundFlags found = runLineScan(lineScan(e.id), board, target, memory);
        // All four flags are checked, since pieces along one line must not be reported for another
        // direction.
        for (int d = 0; d < kDirectionCount; ++d) {
          const bool expected = d == direction && scanned && fits;
          ASSERT_EQ(found.direction[d], expected)
              << e.name << " start " << row << "," << column << " direction " << direction << " flag " << d;
        }
        if (scanned && fits) {
          ASSERT_EQ(target, answerCell(e, board, start, direction)) << e.name << " start " << cellName(start);
        } else {
          ASSERT_EQ(target, (Cell{-1, -1})) << e.name << " start " << row << "," << column;
        }
      }
    }
  }
}

// Two matching windows in one direction, at the two ends of a row of start cells, then of a
// column of start cells: the one that comes first in scan order is answered (the last one for
// the scan that takes every match).
TEST_P(LineCatalogueTest, FirstStartCellInScanOrderWins) {
  const Expected& e = GetParam();
  const int n = static_cast<int>(std::string(e.window).size());
  const int before = e.margin, after = e.margin;
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    if (!e.diagonals && direction > kColumn) continue;
    const DirectionStep s = kDirectionSteps[direction];
    // The start cells that fit, as the rules give them.
    const int rowFirst = before * s.rowStep, rowLast = kBoardSize - 1 - (n - 1 + after) * s.rowStep;
    int columnLow = 0, columnHigh = kBoardSize - 1;
    if (s.columnStep > 0) columnLow = before, columnHigh = kBoardSize - 1 - (n - 1 + after);
    // With a negative column step the window reaches to the left, so the two limits change sides.
    if (s.columnStep < 0) columnLow = n - 1 + after, columnHigh = kBoardSize - 1 - before;
    // Start columns of the anti-diagonal are scanned from right to left, so the high column comes
    // first there.
    const bool descending = direction == kAntiDiagonal;
    const int middleRow = (rowFirst + rowLast) / 2, middleColumn = (columnLow + columnHigh) / 2;
    // The two windows of a pair may touch: the seven-cell one covers cells 0 to 6 and 6 to 12, and
    // both want X at 6. The pieces then stand on all even cells and starts 2 and 4 match too, but
    // the last match is still the second start.
    const std::pair<Cell, Cell> pairs[] = {
        // same row, the two ends of the columns, in scan order
        {{middleRow, descending ? columnHigh : columnLow}, {middleRow, descending ? columnLow : columnHigh}},
        // same column, the first and the last start row
        {{rowFirst, middleColumn}, {rowLast, middleColumn}},
    };
    for (const auto& [first, second] : pairs) {
      Board board;
      for (Cell start : {first, second})
        for (int k = 0; k < n; ++k) {
          const Cell c = step(start, direction, k);
          if (onBoard(c.row, c.column)) board.set(c, sampleCode(e.window[k]));
        }
      Cell target{-1, -1};
      OpponentMemory memory;
      const FoundFlags found = runLineScan(lineScan(e.id), board, target, memory);
      // The flags are compared as a whole, so a match reported in a further direction fails as
      // well.
      FoundFlags only;
      only.direction[direction] = true;
      // A scan with everyMatch goes on after a hit and overwrites its answer, so its last start
      // stays.
      const Cell winner = lineScan(e.id).everyMatch ? second : first;
      EXPECT_EQ(found, only) << e.name << " direction " << direction << " " << cellName(first);
      EXPECT_EQ(cellName(target), cellName(answerCell(e, board, winner, direction)))
          << e.name << " direction " << direction << " starts " << cellName(first) << ", "
          << cellName(second);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllScans, LineCatalogueTest, ::testing::ValuesIn(kExpected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineCatalogue, TableRowsFollowTheRunOrder) {
  // Asserted first, because the loop reads both tables with one index.
  ASSERT_EQ(std::size(kExpected), kLineScans.size());
  for (std::size_t i = 0; i < kLineScans.size(); ++i) {
    // The numeric value of each id must be the index of its row, so moving a row or an enumerator
    // alone fails here.
    EXPECT_EQ(static_cast<int>(kExpected[i].id), static_cast<int>(i));
    EXPECT_EQ(kLineScans[i].name, kExpected[i].name);
  }
}

// Goes through the whole table, so a further scan that remembers its starts fails here until it is
// listed.
TEST(LineCatalogue, OnlyTheRememberingScansKeepLists) {
  for (const LineScan& scan : kLineScans) {
    const RememberIn expected = scan.name == "scanPlayerFour"    ? RememberIn::AnsweredFours
                                : scan.name == "scanPlayerThree" ? RememberIn::AnsweredThrees
                                                                 : RememberIn::None;
    EXPECT_EQ(scan.remember, expected) << scan.name;
  }
}

// Which match a scan keeps when several windows match.
struct OrderCase {
  const char* what;
  ScanId id;
  // A letter gives the kind of piece for the cells after it. A cell is a row letter and a column
  // number counted from 0, so c3 is the third row, fourth column.
  const char* pieces;
  const char* target;
  // In the order row, column, diagonal, anti-diagonal. Several may be set although there is only
  // one target.
  FoundFlags found;
};
constexpr FoundFlags kRowOnly{{true, false, false, false}};
constexpr FoundFlags kColumnOnly{{false, true, false, false}};
constexpr FoundFlags kDiagonalOnly{{false, false, true, false}};
constexpr FoundFlags kAntiOnly{{false, false, false, true}};

class LineScanOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(LineScanOrderTest, KeepsTheRightMatch) {
  const OrderCase& c = GetParam();
  SCOPED_TRACE(c.what);
  const Board board = boardOf(c.pieces);
  Cell target{-1, -1};
  OpponentMemory memory;
  const FoundFlags found = runLineScan(lineScan(c.id), board, target, memory);
  EXPECT_EQ(found, c.found);
  // The target means something only when a flag is set; without one, the mark for no match is
  // compared instead.
  EXPECT_EQ(found.any() ? cellName(target) : "--", c.target);
}

// Within a direction the first match is kept, except by the alternating scan, and a later
// direction overwrites the answer of an earlier one. With threes in rows c and h and one in column
// 10, the rows give c2, then the column gives d10, and both flags are set. In the overlapping row
// d the last start is d6, so the answer, three cells on, is d9.
const OrderCase kOrderCases[] = {
    {"open threes in rows c and h: the first start row wins", ScanId::PlayerOpenThree, "X c3 c4 c5 h6 h7 h8",
     "c2", kRowOnly},
    {"an open three in a column replaces the row's",
     ScanId::PlayerOpenThree,
     "X c3 c4 c5 h6 h7 h8 e10 f10 g10",
     "d10",
     {{true, true, false, false}}},
    {"one row, two threes: the lower start column wins", ScanId::ComputerOpenThree, "Y g1 g2 g3 g8 g9 g10",
     "g4", kRowOnly},
    {"one column, two threes: the upper one wins", ScanId::ComputerOpenThree, "Y b4 c4 d4 i4 j4 k4", "e4",
     kColumnOnly},
    {"columns: same start row, the left column wins", ScanId::PlayerOpenThree, "X c3 d3 e3 c9 d9 e9", "b3",
     kColumnOnly},
    {"diagonals: same start row, the left column wins", ScanId::PlayerOpenThree, "X c2 d3 e4 c7 d8 e9", "b1",
     kDiagonalOnly},
    {"diagonals: the upper start row wins", ScanId::PlayerOpenThree, "X e1 f2 g3 b5 c6 d7", "a4",
     kDiagonalOnly},
    {"anti-diagonals: same start row, the right column wins", ScanId::PlayerOpenThree, "X c4 d3 e2 c10 d9 e8",
     "b11", kAntiOnly},
    {"anti-diagonals: the upper start row wins over a higher column", ScanId::PlayerOpenThree,
     "X b5 c4 d3 f11 g10 h9", "a6", kAntiOnly},
    {"every direction: the anti-diagonal's answer stays",
     ScanId::ComputerOpenTwo,
     "Y a1 a2 c6 d6 i1 j2 j11 k10",
     "l9",
     {{true, true, true, true}}},
    {"alternating windows in rows b and k: the last match stays", ScanId::PlayerAlternating,
     "X b0 b2 b4 b6 k3 k5 k7 k9", "k6", kRowOnly},
    {"alternating windows overlapping in one row: the last start wins", ScanId::PlayerAlternating,
     "X d0 d2 d4 d6 d8 d10 d12", "d9", kRowOnly},
    {"an alternating column after the rows",
     ScanId::PlayerAlternating,
     "X k3 k5 k7 k9 a1 c1 e1 g1",
     "d1",
     {{true, true, false, false}}},
    {"alternating pieces on a diagonal are not looked at",
     ScanId::PlayerAlternating,
     "X a0 c2 e4 g6",
     "--",
     {}},
    {"computer four on the anti-diagonal from c9 answers at its far end", ScanId::ComputerFour,
     "Y d8 e7 f6 g5", "h4", kAntiOnly},
};

INSTANTIATE_TEST_SUITE_P(Cases, LineScanOrderTest, ::testing::ValuesIn(kOrderCases));

// Targets and fallbacks of the scans that have one, and the end rules at work on a board.
struct AnswerCase {
  const char* what;
  ScanId id;
  const char* pieces;
  const char* target;  // "--" when nothing matched
};

class LineScanAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(LineScanAnswerTest, AnswersThere) {
  const AnswerCase& c = GetParam();
  SCOPED_TRACE(c.what);
  const Board board = boardOf(c.pieces);
  Cell target{-1, -1};
  OpponentMemory memory;
  const FoundFlags found = runLineScan(lineScan(c.id), board, target, memory);
  const std::string got = found.any() ? cellName(target) : "--";
  EXPECT_EQ(got, c.target);
  // A scan without a match must leave the caller's cell as it was.
  if (!found.any()) {
    EXPECT_EQ(target, (Cell{-1, -1}));
  }
}

// The player four and three answer the cell after the line and step back to the cell before it
// only when a computer piece stands after it. That cell is not looked at: with g2 and g7 both
// taken the answer is g2. They need a cell on each side, so a line touching the edge is passed
// over, while the computer four may have one end off the board. In a five from c2 to c6 the window
// from c1 ends on a computer piece and the one from c2 begins with one, so neither matches.
const AnswerCase kAnswerCases[] = {
    {"player four, free after it", ScanId::PlayerFour, "X g3 g4 g5 g6", "g7"},
    {"player four, computer piece after it", ScanId::PlayerFour, "X g3 g4 g5 g6 Y g7", "g2"},
    {"player four, vortex after it", ScanId::PlayerFour, "X g3 g4 g5 g6 V g7", "g7"},
    {"player four, neutral piece after it", ScanId::PlayerFour, "X g3 g4 g5 g6 N g7", "g7"},
    {"player four, pieces on both sides: the cell before all the same", ScanId::PlayerFour,
     "X g3 g4 g5 g6 Y g2 g7", "g2"},
    {"player four in a column, blocked below", ScanId::PlayerFour, "X d5 e5 f5 g5 Y h5", "c5"},
    {"player four touching the left edge", ScanId::PlayerFour, "X c0 c1 c2 c3", "--"},
    {"player four touching the right edge", ScanId::PlayerFour, "X c9 c10 c11 c12", "--"},
    {"player four touching the top edge", ScanId::PlayerFour, "X a5 b5 c5 d5", "--"},
    {"player four touching the bottom edge", ScanId::PlayerFour, "X j5 k5 l5 m5", "--"},
    {"player four one cell from the edge", ScanId::PlayerFour, "X c1 c2 c3 c4", "c5"},
    {"player three, free after it", ScanId::PlayerThree, "X g4 g5 g6", "g7"},
    {"player three, blocked after it", ScanId::PlayerThree, "X g4 g5 g6 Y g7", "g3"},
    {"player three, blocked on both sides", ScanId::PlayerThree, "X g4 g5 g6 Y g3 g7", "g3"},
    {"player three touching the edge", ScanId::PlayerThree, "X e10 e11 e12", "--"},
    {"computer four, both ends free", ScanId::ComputerFour, "Y c3 c4 c5 c6", "c2"},
    {"computer four, player piece at the first end", ScanId::ComputerFour, "Y c3 c4 c5 c6 X c2", "c7"},
    {"computer four, player piece at the last end", ScanId::ComputerFour, "Y c3 c4 c5 c6 X c7", "c2"},
    {"computer four, player pieces at both ends", ScanId::ComputerFour, "Y c3 c4 c5 c6 X c2 c7", "--"},
    {"computer four, vortex at the last end", ScanId::ComputerFour, "Y c3 c4 c5 c6 V c7", "c2"},
    {"computer four, vortex at the first end", ScanId::ComputerFour, "Y c3 c4 c5 c6 V c2", "c7"},
    {"computer four, neutral piece at the first end", ScanId::ComputerFour, "Y c3 c4 c5 c6 N c2", "c7"},
    {"computer four, neutral piece at the last end", ScanId::ComputerFour, "Y c3 c4 c5 c6 N c7", "c2"},
    {"computer four in a column under a vortex", ScanId::ComputerFour, "Y e8 f8 g8 h8 V d8", "i8"},
    {"computer four on the anti-diagonal, vortex at its far end", ScanId::ComputerFour, "Y d8 e7 f6 g5 V h4",
     "c9"},
    {"computer four on the anti-diagonal, neutral piece at its near end", ScanId::ComputerFour,
     "Y d8 e7 f6 g5 N c9", "h4"},
    {"computer four against the left edge", ScanId::ComputerFour, "Y c0 c1 c2 c3", "c4"},
    {"computer four against the right edge", ScanId::ComputerFour, "Y c9 c10 c11 c12", "c8"},
    {"computer four against the top edge", ScanId::ComputerFour, "Y a5 b5 c5 d5", "e5"},
    {"computer four against the bottom edge", ScanId::ComputerFour, "Y j5 k5 l5 m5", "i5"},
    {"computer four along the top row, both ends free", ScanId::ComputerFour, "Y a3 a4 a5 a6", "a2"},
    {"computer four in the top left corner on the diagonal", ScanId::ComputerFour, "Y a0 b1 c2 d3", "e4"},
    {"computer four in the bottom right corner on the diagonal", ScanId::ComputerFour, "Y j9 k10 l11 m12",
     "i8"},
    {"computer four in the top right corner on the anti-diagonal", ScanId::ComputerFour, "Y a12 b11 c10 d9",
     "e8"},
    {"computer four in the bottom left corner on the anti-diagonal", ScanId::ComputerFour, "Y j3 k2 l1 m0",
     "i4"},
    {"computer four on the diagonal against the top edge", ScanId::ComputerFour, "Y a4 b5 c6 d7", "e8"},
    {"computer four on the diagonal against the left edge", ScanId::ComputerFour, "Y e0 f1 g2 h3", "i4"},
    {"computer four on the diagonal against the bottom edge", ScanId::ComputerFour, "Y j2 k3 l4 m5", "i1"},
    {"computer four on the diagonal against the right edge", ScanId::ComputerFour, "Y c9 d10 e11 f12", "b8"},
    {"computer four on the anti-diagonal against the top edge", ScanId::ComputerFour, "Y a7 b6 c5 d4", "e3"},
    {"computer four on the anti-diagonal against the right edge", ScanId::ComputerFour, "Y e12 f11 g10 h9",
     "i8"},
    {"computer four on the anti-diagonal against the bottom edge", ScanId::ComputerFour, "Y j9 k8 l7 m6",
     "i10"},
    {"computer four on the anti-diagonal against the left edge", ScanId::ComputerFour, "Y d3 e2 f1 g0", "c4"},
    {"computer four, vortex beside it and the stage's other pieces", ScanId::ComputerFour,
     "V d1 d11 g2 g10 h7 j1 j11 Y g3 g4 g5 g6 h5 h6", "g7"},
    {"computer four, edge and a player piece", ScanId::ComputerFour, "Y c0 c1 c2 c3 X c4", "--"},
    {"computer four, edge and a vortex", ScanId::ComputerFour, "Y a5 b5 c5 d5 V e5", "--"},
    {"computer four in a corner, edge and a neutral piece", ScanId::ComputerFour, "Y a0 b1 c2 d3 N e4", "--"},
    {"computer four, vortex and player piece", ScanId::ComputerFour, "Y c3 c4 c5 c6 V c2 X c7", "--"},
    {"computer four, neutral pieces at both ends", ScanId::ComputerFour, "Y c3 c4 c5 c6 N c2 c7", "--"},
    {"computer four on the diagonal with both ends beyond the board", ScanId::ComputerFour,
     "Y a9 b10 c11 d12", "--"},
    {"computer five: a computer piece at each four's end", ScanId::ComputerFour, "Y c2 c3 c4 c5 c6", "--"},
    {"computer five against the edge", ScanId::ComputerFour, "Y c0 c1 c2 c3 c4", "--"},
    {"computer four on the anti-diagonal, player at its far end", ScanId::ComputerFour, "Y d8 e7 f6 g5 X h4",
     "c9"},
    {"computer four on the anti-diagonal, player at its near end", ScanId::ComputerFour, "Y d8 e7 f6 g5 X c9",
     "h4"},
    {"neutral piece inside an open three", ScanId::PlayerOpenThree, "X e3 e5 N e4", "--"},
    {"vortex at the end of an open three", ScanId::PlayerOpenThree, "X e3 e4 e5 V e6", "--"},
    {"open three in row e from column 2", ScanId::PlayerOpenThree, "X e3 e4 e5", "e2"},
    {"computer broken three A, player pieces at both ends", ScanId::ComputerBrokenThreeA,
     "Y f2 f4 f5 X f1 f6", "--"},
    {"computer broken three A, player piece at one end", ScanId::ComputerBrokenThreeA, "Y f2 f4 f5 X f6",
     "f3"},
    {"computer broken three A in a column between player pieces", ScanId::ComputerBrokenThreeA,
     "Y c4 e4 f4 X b4 g4", "--"},
    {"computer broken three A on a diagonal between player pieces", ScanId::ComputerBrokenThreeA,
     "Y c3 e5 f6 X b2 g7", "--"},
    {"computer broken three A on an anti-diagonal between player pieces", ScanId::ComputerBrokenThreeA,
     "Y c9 e7 f6 X b10 g5", "--"},
    {"computer broken three A, vortex and player piece at the ends", ScanId::ComputerBrokenThreeA,
     "Y f2 f4 f5 V f1 X f6", "f3"},
    {"computer broken three B, player pieces at both ends", ScanId::ComputerBrokenThreeB,
     "Y f2 f3 f5 X f1 f6", "--"},
    {"computer broken three B, player piece at one end", ScanId::ComputerBrokenThreeB, "Y f2 f3 f5 X f1",
     "f4"},
    {"player broken three A, computer piece at an end", ScanId::PlayerBrokenThreeA, "X f2 f4 f5 Y f6", "--"},
    {"player broken three A, vortex at an end", ScanId::PlayerBrokenThreeA, "X f2 f4 f5 V f6", "f3"},
    {"player broken three B, player piece at an end", ScanId::PlayerBrokenThreeB, "X f2 f3 f5 f1", "f4"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LineScanAnswerTest, ::testing::ValuesIn(kAnswerCases));

// The two remembering scans answer each shape once per stage.
struct RememberCase {
  const char* name;
  ScanId id;
  // Points to the member that holds this scan's remembered starts, one list per direction, so the
  // same tests serve both scans.
  std::array<RememberedStarts, kDirectionCount> OpponentMemory::*lists;
  const char* pieces;  // one shape in row g starting at g3, one in row j starting at j3
  const char* firstTarget;
  const char* secondTarget;
};

class RememberedStartTest : public ::testing::TestWithParam<RememberCase> {};

// Runs the scan three times on one board with one memory. The first run answers the line from g3
// and stores that start, the second passes it by and answers the line in row j, and the third
// finds nothing left.
TEST_P(RememberedStartTest, AnswersEachShapeOnceAndRemembersItsStart) {
  const RememberCase& c = GetParam();
  const Board board = boardOf(c.pieces);
  OpponentMemory memory;
  Cell target{0, 0};
  EXPECT_EQ(runLineScan(lineScan(c.id), board, target, memory), kRowOnly);
  EXPECT_EQ(cellName(target), c.firstTarget);
  // What is stored is the start of the window, not the answered cell, under the direction in which
  // it was found.
  EXPECT_TRUE((memory.*c.lists)[kRow].contains(cellAt("g3")));
  EXPECT_EQ((memory.*c.lists)[kRow].count(), 1);

  // Reset so that the answer of the run before cannot pass for a new one.
  target = {0, 0};
  EXPECT_EQ(runLineScan(lineScan(c.id), board, target, memory), kRowOnly);
  EXPECT_EQ(cellName(target), c.secondTarget);
  EXPECT_EQ((memory.*c.lists)[kRow].count(), 2);

  target = {0, 0};
  EXPECT_FALSE(runLineScan(lineScan(c.id), board, target, memory).any());
  EXPECT_EQ(target, (Cell{0, 0}));
  for (int d = kColumn; d < kDirectionCount; ++d) EXPECT_EQ((memory.*c.lists)[d].count(), 0);

  memory.clear();  // a new stage answers them again
  EXPECT_EQ(runLineScan(lineScan(c.id), board, target, memory), kRowOnly);
  EXPECT_EQ(cellName(target), c.firstTarget);
}

TEST_P(RememberedStartTest, AStartRememberedInAnotherDirectionDoesNotCount) {
  const RememberCase& c = GetParam();
  const Board board = boardOf(c.pieces);
  OpponentMemory memory;
  // g3 goes into the column list and both diagonal lists; only an entry in the row list may
  // silence a match along the row.
  for (int d = kColumn; d < kDirectionCount; ++d) (memory.*c.lists)[d].add(cellAt("g3"));
  Cell target{0, 0};
  EXPECT_EQ(runLineScan(lineScan(c.id), board, target, memory), kRowOnly);
  EXPECT_EQ(cellName(target), c.firstTarget);
}

TEST_P(RememberedStartTest, AFullListStillAnswersButKeepsNothing) {
  const RememberCase& c = GetParam();
  const Board board = boardOf(c.pieces);
  OpponentMemory memory;
  auto& rowList = (memory.*c.lists)[kRow];
  // Thirty-one different starts fill the list: rows 10 and 11 whole, then columns 0 to 4 of row
  // 12. Neither g3 nor j3 is among them.
  for (int i = 0; i < 31; ++i) rowList.add({10 + i / kBoardSize, i % kBoardSize});
  ASSERT_EQ(rowList.count(), 31);
  ASSERT_FALSE(rowList.contains(cellAt("g3")));
  // As g3 finds no room in the list, each turn comes upon it anew and does not get as far as the
  // line in row j.
  for (int turn = 0; turn < 3; ++turn) {
    Cell target{0, 0};
    EXPECT_EQ(runLineScan(lineScan(c.id), board, target, memory), kRowOnly);
    EXPECT_EQ(cellName(target), c.firstTarget) << "turn " << turn;
    EXPECT_EQ(rowList.count(), 31);
  }
}

// In row g the cell after the line is free and is the answer. In row j a computer piece stands
// there, so the second answer moves to the cell before the line, j2.
const RememberCase kRememberCases[] = {
    {"PlayerFour", ScanId::PlayerFour, &OpponentMemory::answeredFours, "X g3 g4 g5 g6 j3 j4 j5 j6 Y j7", "g7",
     "j2"},
    {"PlayerThree", ScanId::PlayerThree, &OpponentMemory::answeredThrees, "X g3 g4 g5 j3 j4 j5 Y j6", "g6",
     "j2"},
};

INSTANTIATE_TEST_SUITE_P(Scans, RememberedStartTest, ::testing::ValuesIn(kRememberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The memory is kept while the board changes. The line still starts at g3 on each later board, so
// it is skipped even though its first answer, g7, now holds a computer piece or a vortex.
TEST(PlayerFourScan, AnsweredFourIsSkippedWhateverItsEndsHoldLater) {
  OpponentMemory memory;
  Cell target{0, 0};
  runLineScan(lineScan(ScanId::PlayerFour), boardOf("X g3 g4 g5 g6"), target, memory);
  ASSERT_EQ(cellName(target), "g7");
  for (const char* later : {"X g3 g4 g5 g6 Y g7", "X g3 g4 g5 g6 Y g2 g7", "X g3 g4 g5 g6 V g7"}) {
    target = {0, 0};
    EXPECT_FALSE(runLineScan(lineScan(ScanId::PlayerFour), boardOf(later), target, memory).any()) << later;
    EXPECT_EQ(target, (Cell{0, 0})) << later;
  }
}

// Lone computer pieces.
struct LoneCase {
  const char* what;
  const char* pieces;
  const char* start;
  bool matches;
  const char* candidate;  // checked when it matches
};

class LonePieceShapeTest : public ::testing::TestWithParam<LoneCase> {};

TEST_P(LonePieceShapeTest, ShapeAndCandidate) {
  const LoneCase& c = GetParam();
  SCOPED_TRACE(c.what);
  const Board board = boardOf(c.pieces);
  EXPECT_EQ(lonePieceMatches(board, cellAt(c.start)), c.matches);
  // The candidate is defined for a matching start only, so it is not asked for otherwise.
  if (c.matches) {
    EXPECT_EQ(cellName(lonePieceCandidate(board, cellAt(c.start))), c.candidate);
  }
}

// A shape is an empty start, a computer piece next to it and an empty cell beyond, going down,
// right, down-right or up-right. The candidate does not depend on which shape matched: the
// neighbours are tried in that same order and the first without a player or computer piece is
// taken. From e4 with Y on f4 the cell below is taken, so the answer is e5. When all four are
// taken the up-right one, d5, is returned all the same.
const LoneCase kLoneCases[] = {
    {"down: the candidate passes over the computer piece below", "Y f4", "e4", true, "e5"},
    {"right", "Y e5", "e4", true, "f4"},
    {"down-right", "Y f5", "e4", true, "f4"},
    {"up-right", "Y d5", "e4", true, "f4"},
    {"down, far cell taken by the player", "Y f4 X g4", "e4", false, ""},
    {"down, far cell a vortex", "Y f4 V g4", "e4", false, ""},
    {"right, far cell a computer piece", "Y e5 e6", "e4", false, ""},
    {"up-right, far cell a neutral piece", "Y d5 N c6", "e4", false, ""},
    {"start cell taken", "Y f4 X e4", "e4", false, ""},
    {"start cell a vortex", "Y f4 V e4", "e4", false, ""},
    {"middle a player piece", "X f4", "e4", false, ""},
    {"middle a neutral piece", "N f4", "e4", false, ""},
    {"one shape of several matching is enough", "Y f4 e5 X g4", "e4", true, "f5"},
    {"candidate: below and right taken", "Y f4 X e5", "e4", true, "f5"},
    {"candidate: first three taken", "Y f4 X e5 f5", "e4", true, "d5"},
    {"candidate: neutral piece and vortex are no pieces", "Y d5 N f4 V e5", "e4", true, "f4"},
    {"candidate: all four taken, the last one all the same", "Y f4 X e5 f5 d5", "e4", true, "d5"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LonePieceShapeTest, ::testing::ValuesIn(kLoneCases));

}  // namespace
}  // namespace omok
