#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "opponent/ScanDriver.h"
#include "opponent_boards.h"

namespace omok {
namespace {

using testing::boardOf;
using testing::cellAt;

std::string moveName(const std::optional<Cell>& move) {
  return move ? cellName(*move) : "pass";
}

// One shape per main scan, laid out in a row from column 1, that no later scan matches.
struct Fixture {
  ScanId scan;
  const char* player;    // columns of player pieces
  const char* computer;  // columns of computer pieces
  int targetColumn;
};
const Fixture kFixtures[] = {
    {ScanId::ComputerOpenTwo, "", "3 4", 5},         {ScanId::PlayerAlternating, "2 4 6 8", "", 5},
    {ScanId::PlayerOpenThree, "3 4 5", "", 2},       {ScanId::ComputerOpenThree, "", "3 4 5", 6},
    {ScanId::PlayerBrokenThreeA, "3 5 6", "", 4},    {ScanId::PlayerBrokenThreeB, "3 4 6", "", 5},
    {ScanId::ComputerBrokenThreeA, "7", "3 5 6", 4}, {ScanId::ComputerBrokenThreeB, "2", "3 4 6", 5},
    {ScanId::PlayerFour, "3 4 5 6", "", 7},          {ScanId::ComputerFour, "", "3 4 5 6", 2},
};

void lay(Board& board, const Fixture& f, int row) {
  for (auto [columns, code] : {std::pair{f.player, kPlayer}, std::pair{f.computer, kComputer}}) {
    std::string list = columns;
    std::size_t i = 0;
    while (i < list.size()) {
      std::size_t end = list.find(' ', i);
      if (end == std::string::npos) end = list.size();
      board.set(row, std::stoi(list.substr(i, end - i)), code);
      i = end + 1;
    }
  }
}

int lastFound(const ThreatScanFlags& flags) {
  int last = -1;
  for (int i = 0; i < kThreatScanCount; ++i)
    if (flags.found[i].any()) last = i;
  return last;
}

TEST(ThreatScans, RunInTheirOrder) {
  const ScanId order[] = {ScanId::ComputerOpenTwo,      ScanId::PlayerAlternating,
                          ScanId::PlayerOpenThree,      ScanId::ComputerOpenThree,
                          ScanId::PlayerBrokenThreeA,   ScanId::PlayerBrokenThreeB,
                          ScanId::ComputerBrokenThreeA, ScanId::ComputerBrokenThreeB,
                          ScanId::PlayerFour,           ScanId::ComputerFour};
  for (int i = 0; i < kThreatScanCount; ++i) EXPECT_EQ(kThreatOrder[i].scan, order[i]) << i;
}

TEST(ThreatScans, EachFixtureIsFoundByItsScanLast) {
  for (const Fixture& f : kFixtures) {
    Board board;
    lay(board, f, 6);
    Cell target{0, 0};
    OpponentMemory memory;
    const ThreatScanFlags flags = runThreatScans(board, target, memory);
    const int own = static_cast<int>(f.scan);
    EXPECT_EQ(lastFound(flags), own) << lineScan(f.scan).name;
    EXPECT_EQ(flags.found[own], (FoundFlags{{true, false, false, false}})) << lineScan(f.scan).name;
    EXPECT_EQ(target, (Cell{6, f.targetColumn})) << lineScan(f.scan).name;
  }
}

// Of two matches, the scan that runs later decides, whichever row each lies in.
TEST(ThreatScans, LaterScanReplacesEarlierOne) {
  for (const Fixture& earlier : kFixtures) {
    for (const Fixture& later : kFixtures) {
      if (static_cast<int>(earlier.scan) >= static_cast<int>(later.scan)) continue;
      for (auto [earlierRow, laterRow] : {std::pair{2, 10}, std::pair{10, 2}}) {
        Board board;
        lay(board, earlier, earlierRow);
        lay(board, later, laterRow);
        Cell target{0, 0};
        OpponentMemory memory;
        runThreatScans(board, target, memory);
        EXPECT_EQ(target, (Cell{laterRow, later.targetColumn}))
            << lineScan(earlier.scan).name << " in row " << earlierRow << ", " << lineScan(later.scan).name
            << " in row " << laterRow;
      }
    }
  }
}

// A counted find is played at once; a computer broken three alone leaves the move to the
// fallbacks, and here the lone-piece pass takes a spot beside one of its pieces.
TEST(ChooseComputerMove, OnlyCountedScansSettleTheMove) {
  for (const Fixture& f : kFixtures) {
    Board board;
    lay(board, f, 6);
    board.set(12, 12, kPlayer);
    OpponentMemory memory;
    const std::optional<Cell> move = chooseComputerMove(board, {12, 12}, memory);
    const bool counted = f.scan != ScanId::ComputerBrokenThreeA && f.scan != ScanId::ComputerBrokenThreeB;
    ASSERT_TRUE(move) << lineScan(f.scan).name;
    if (counted) {
      EXPECT_EQ(*move, (Cell{6, f.targetColumn})) << lineScan(f.scan).name;
      EXPECT_EQ(memory.usedLoneSpots.count(), 0) << lineScan(f.scan).name;
    } else {
      EXPECT_NE(*move, (Cell{6, f.targetColumn})) << lineScan(f.scan).name;
      EXPECT_EQ(memory.usedLoneSpots.count(), 1) << lineScan(f.scan).name;
    }
  }
}

struct MoveCase {
  const char* what;
  const char* pieces;
  const char* playerMove;
  const char* move;  // "pass" for none
};

class ComputerMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ComputerMoveTest, ChoosesThere) {
  const MoveCase& c = GetParam();
  SCOPED_TRACE(c.what);
  OpponentMemory memory;
  EXPECT_EQ(moveName(chooseComputerMove(boardOf(c.pieces), cellAt(c.playerMove), memory)), c.move);
}

const MoveCase kMoveCases[] = {
    {"own four with a free end beats the player's open four", "Y c3 c4 c5 c6 X k3 k4 k5 k6", "k6", "c2"},
    {"the player's open three in row e is blocked at its near end", "X e3 e4 e5", "e4", "e2"},
    {"player four with a vortex after it: onto the vortex", "X g3 g4 g5 g6 V g7", "g6", "g7"},
    {"player four with a neutral piece after it: onto the neutral piece", "X g3 g4 g5 g6 N g7", "g6", "g7"},
    {"player four blocked on both sides: the lone-piece pass decides", "X g3 g4 g5 g6 Y g2 g7", "g6", "g1"},
    {"player three as the first fallback", "X g4 g5 g6 Y g3", "g6", "g7"},
    {"player three answered onto a vortex", "X g4 g5 g6 Y g3 V g7", "g6", "g7"},
    {"player three blocked on both sides: the lone-piece pass decides", "X g4 g5 g6 Y g3 g7", "g6", "g2"},
    {"nothing matches: beside a lone computer piece", "X g6 Y d4", "g6", "d3"},
    {"computer broken three only: a new lone spot replaces its gap", "Y g3 g5 g6 X g7", "g7", "g2"},
    {"no computer piece at all: pass", "X g6", "g6", "pass"},
    {"computer pieces only where no shape can hold them: pass", "X g6 Y a5 m5 e12 h12", "g6", "pass"},
    {"the lone spot's every candidate holds a piece: pass", "X c1 Y d0 d1 b1", "c1", "pass"},
    // The computer completes its own four wherever its one free end lies.
    {"own four against the left edge", "Y f0 f1 f2 f3 X j6", "j6", "f4"},
    {"own four against the right edge", "Y f9 f10 f11 f12 X j6", "j6", "f8"},
    {"own four against the top edge", "Y a7 b7 c7 d7 X j6", "j6", "e7"},
    {"own four against the bottom edge", "Y j2 k2 l2 m2 X c6", "c6", "i2"},
    {"own four in the top left corner", "Y a0 b1 c2 d3 X j6", "j6", "e4"},
    {"own four in the bottom right corner", "Y j9 k10 l11 m12 X c6", "c6", "i8"},
    {"own four in the top right corner", "Y a12 b11 c10 d9 X j6", "j6", "e8"},
    {"own four in the bottom left corner", "Y j3 k2 l1 m0 X c6", "c6", "i4"},
    {"own four beside a vortex", "Y g3 g4 g5 g6 V g2 X j6", "j6", "g7"},
    {"own four beside a neutral piece", "Y e8 f8 g8 h8 N i8 X j2", "j2", "d8"},
    {"own four against the edge beats the player's open four", "Y a0 a1 a2 a3 X k3 k4 k5 k6", "k6", "a4"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ComputerMoveTest, ::testing::ValuesIn(kMoveCases));

TEST(ChooseComputerMove, PlayerFourIsAnsweredOncePerStage) {
  const Board board = boardOf("X g3 g4 g5 g6");
  OpponentMemory memory;
  EXPECT_EQ(moveName(chooseComputerMove(board, cellAt("g6"), memory)), "g7");
  EXPECT_TRUE(memory.answeredFours[kRow].contains(cellAt("g3")));
  // The four is skipped now; its first three is answered instead, beside the four's end.
  EXPECT_EQ(moveName(chooseComputerMove(board, cellAt("g6"), memory)), "g2");
  EXPECT_EQ(memory.answeredFours[kRow].count(), 1);
  EXPECT_TRUE(memory.answeredThrees[kRow].contains(cellAt("g3")));
  memory.clear();
  EXPECT_EQ(moveName(chooseComputerMove(board, cellAt("g6"), memory)), "g7");
}

TEST(ChooseComputerMove, PlayerFourBlockedOnBothSidesIsRememberedAnyway) {
  const Board board = boardOf("X g3 g4 g5 g6 Y g2 g7");
  OpponentMemory memory;
  ASSERT_EQ(moveName(chooseComputerMove(board, cellAt("g6"), memory)), "g1");
  EXPECT_TRUE(memory.answeredFours[kRow].contains(cellAt("g3")));
  EXPECT_TRUE(memory.usedLoneSpots.contains(cellAt("f1")));
}

TEST(ChooseComputerMove, PlayerThreeIsAnsweredOncePerStage) {
  const Board board = boardOf("X g4 g5 g6 Y g3");
  OpponentMemory memory;
  EXPECT_EQ(moveName(chooseComputerMove(board, cellAt("g6"), memory)), "g7");
  EXPECT_TRUE(memory.answeredThrees[kRow].contains(cellAt("g4")));
  EXPECT_EQ(moveName(chooseComputerMove(board, cellAt("g6"), memory)), "g2");
  EXPECT_EQ(memory.answeredThrees[kRow].count(), 1);
  EXPECT_TRUE(memory.usedLoneSpots.contains(cellAt("f2")));
}

TEST(ChooseComputerMove, RememberedLoneSpotWhileTheTargetHoldsAPieceEndsInAPass) {
  const Board board = boardOf("X g6 Y d4");
  OpponentMemory memory;
  memory.usedLoneSpots.add(cellAt("c3"));  // a new spot, c4, follows later in the scan order
  EXPECT_EQ(moveName(chooseComputerMove(board, cellAt("g6"), memory)), "pass");
  EXPECT_EQ(memory.usedLoneSpots.count(), 1);
}

TEST(ChooseComputerMove, LoneSpotWhoseCandidateHoldsAPieceIsUsedUpAndThenPasses) {
  const Board board = boardOf("X c1 Y d0 d1 b1");
  OpponentMemory memory;
  EXPECT_EQ(moveName(chooseComputerMove(board, cellAt("c1"), memory)), "pass");
  EXPECT_EQ(memory.usedLoneSpots.count(), 1);
  EXPECT_TRUE(memory.usedLoneSpots.contains(cellAt("c0")));
}

// Each remembered-start list holds 31 cells; a full list drops what comes after.
TEST(RememberedStarts, HoldsThirtyOneStartsAndTakesNoMore) {
  RememberedStarts list;
  for (int i = 0; i < 40; ++i) list.add({i / kBoardSize, i % kBoardSize});
  EXPECT_EQ(list.count(), 31);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(list.contains({i / kBoardSize, i % kBoardSize}), i < 31) << i;
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_FALSE(list.contains({0, 0}));
}

// Spots that no shape of these boards can match, to fill a list.
void fillWithOtherSpots(RememberedStarts& list) {
  for (int i = 0; list.count() < RememberedStarts::kCapacity; ++i)
    list.add({12 - i / kBoardSize, i % kBoardSize});
}

TEST(ChooseComputerMove, FullLoneSpotListNeverLoops) {
  struct Case {
    const char* pieces;
    const char* playerMove;
    const char* move;
  };
  for (const Case& c : {Case{"X c1 Y d0 d1 b1", "c1", "pass"}, Case{"X g6 Y d4", "g6", "d3"}}) {
    const Board board = boardOf(c.pieces);
    OpponentMemory memory;
    fillWithOtherSpots(memory.usedLoneSpots);
    for (int turn = 0; turn < 3; ++turn) {
      EXPECT_EQ(moveName(chooseComputerMove(board, cellAt(c.playerMove), memory)), c.move) << c.pieces;
      EXPECT_EQ(memory.usedLoneSpots.count(), RememberedStarts::kCapacity);
    }
  }
}

// Turn after turn on one board the lone spots get used up, one per turn (one of them may point at
// the gap itself); then the gap of the computer's broken three is played.
TEST(ChooseComputerMove, BrokenThreeGapComesOnceTheLoneSpotsAreUsedUp) {
  const Board board = boardOf("Y g3 g5 g6 X g7");
  int spots = 0;
  for (int row = kLoneStarts.rowFrom; row <= kLoneStarts.rowTo; ++row)
    for (int column = kLoneStarts.columnFrom; column <= kLoneStarts.columnTo; ++column)
      if (lonePieceMatches(board, {row, column})) ++spots;
  ASSERT_GT(spots, 1);
  ASSERT_LT(spots, RememberedStarts::kCapacity);

  OpponentMemory memory;
  std::vector<std::string> moves;
  for (int turn = 0; turn < spots; ++turn) {
    moves.push_back(moveName(chooseComputerMove(board, cellAt("g7"), memory)));
    EXPECT_NE(moves.back(), "pass") << "turn " << turn;
    EXPECT_EQ(memory.usedLoneSpots.count(), turn + 1);
  }
  EXPECT_EQ(moves.front(), "g2");
  for (int turn = 0; turn < 2; ++turn) {
    EXPECT_EQ(moveName(chooseComputerMove(board, cellAt("g7"), memory)), "g4");
    EXPECT_EQ(memory.usedLoneSpots.count(), spots);
  }
}

// The lone-piece pass: which start cell it takes for a single computer piece anywhere.
TEST(LonePiecePass, FindsTheFirstStartCellOfASinglePiece) {
  const int shapes[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
  for (int row = 0; row < kBoardSize; ++row) {
    for (int column = 0; column < kBoardSize; ++column) {
      const Cell piece{row, column};
      Board board;
      board.set(piece, kComputer);
      std::optional<Cell> expectedStart;
      for (int i = 2; i <= 10 && !expectedStart; ++i)
        for (int j = 0; j <= 10 && !expectedStart; ++j)
          for (const auto& s : shapes)
            if (i + s[0] == row && j + s[1] == column) expectedStart = Cell{i, j};

      RememberedStarts used;
      Cell target{-1, -1};
      const LonePass outcome = scanLonePiece(board, target, used);
      if (!expectedStart) {
        EXPECT_EQ(outcome, LonePass::Exhausted) << cellName(piece);
        EXPECT_EQ(used.count(), 0) << cellName(piece);
        continue;
      }
      EXPECT_TRUE(row >= 1 && row <= 11 && column <= 11) << cellName(piece);
      ASSERT_EQ(outcome, LonePass::NewSpot) << cellName(piece);
      EXPECT_TRUE(used.contains(*expectedStart)) << cellName(piece);
      const Cell below{expectedStart->row + 1, expectedStart->column};
      const Cell right{expectedStart->row, expectedStart->column + 1};
      EXPECT_EQ(target, below == piece ? right : below) << cellName(piece);
    }
  }
}

TEST(LonePiecePass, PassesOverUsedSpotsWhileTheTargetIsFree) {
  const Board board = boardOf("Y d4");
  RememberedStarts used;
  used.add(cellAt("c3"));
  Cell target = cellAt("a0");  // empty
  EXPECT_EQ(scanLonePiece(board, target, used), LonePass::NewSpot);
  EXPECT_TRUE(used.contains(cellAt("c4")));
  EXPECT_EQ(cellName(target), "c5");  // below c4 lies the piece itself
}

// Random play: every move lies on the board on a cell without a piece, the answered lists grow
// by at most one entry a turn, and no list outgrows its capacity.
TEST(ChooseComputerMove, RandomGamesKeepTheRules) {
  std::mt19937 random(20240601);
  for (int game = 0; game < 200; ++game) {
    Board board;
    std::uniform_int_distribution<int> cell(0, kBoardSize - 1), code(1, 12);
    const int obstacles = game % 20;
    for (int i = 0; i < obstacles; ++i) {
      const int c = code(random);
      board.set(cell(random), cell(random),
                c <= 4    ? kNeutral
                : c <= 8  ? kVortex
                : c <= 10 ? kPlayer
                          : kComputer);
    }
    OpponentMemory memory;
    for (int turn = 0; turn < 80; ++turn) {
      Cell player{cell(random), cell(random)};
      if (board.at(player) != kEmpty) continue;
      board.set(player, kPlayer);
      const OpponentMemory before = memory;
      const std::optional<Cell> move = chooseComputerMove(board, player, memory);
      for (int d = 0; d < kDirectionCount; ++d) {
        EXPECT_LE(memory.answeredFours[d].count() - before.answeredFours[d].count(), 1);
        EXPECT_LE(memory.answeredThrees[d].count() - before.answeredThrees[d].count(), 1);
        EXPECT_LE(memory.answeredFours[d].count(), RememberedStarts::kCapacity);
        EXPECT_LE(memory.answeredThrees[d].count(), RememberedStarts::kCapacity);
      }
      EXPECT_LE(memory.usedLoneSpots.count(), RememberedStarts::kCapacity);
      if (!move) continue;
      ASSERT_TRUE(onBoard(move->row, move->column));
      ASSERT_FALSE(board.holdsPiece(*move)) << boardRows(board) << cellName(*move);
      board.set(*move, kComputer);
    }
  }
}

}  // namespace
}  // namespace omok
