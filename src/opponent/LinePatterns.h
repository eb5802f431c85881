#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "board/Board.h"
#include "opponent/RememberedStarts.h"

namespace omok {

// What a window cell must hold.
enum class Symbol : std::uint8_t {
  X,     // player piece
  Y,     // computer piece
  E,     // empty
  NotX,  // anything but a player piece
  NotY,  // anything but a computer piece
  End,   // an end cell judged together with the other end by the scan's end rule; may lie one
         // step beyond the board
};

// How the two End cells of a window (first and last) are judged together.
enum class EndRule : std::uint8_t {
  None,
  NotBothPlayer,  // anything at either end, but not a player piece at both
  // One end empty, the other empty or closed: beyond the board, a player piece, a neutral piece
  // or a vortex. A computer piece at either end refuses the window.
  FreeEnd,
};

// When the fallback cell replaces the target.
enum class FallbackWhen : std::uint8_t {
  TargetHoldsPiece,  // a player or computer piece on the target
  TargetNotEmpty,    // anything but an empty cell on the board
};

enum class RememberIn : std::uint8_t { None, AnsweredFours, AnsweredThrees };

// Start cells of one direction, both bounds inclusive. Columns run from columnFrom to columnTo,
// downwards when columnTo is the smaller one.
struct StartRange {
  int rowFrom = 0, rowTo = 0;
  int columnFrom = 0, columnTo = 0;
  constexpr int columnStep() const { return columnTo < columnFrom ? -1 : 1; }
};

inline constexpr int kMaxWindow = 7;
inline constexpr int kNoFallback = -99;

// One line scan as data: its window, where it looks, and what it answers.
struct LineScan {
  std::string_view name;
  int length = 0;
  std::array<Symbol, kMaxWindow> window{};
  EndRule endRule = EndRule::None;
  // nullopt: the direction is not scanned.
  std::array<std::optional<StartRange>, kDirectionCount> starts{};
  int target = 0;              // window position of the answer; -1 is the cell before the window
  int fallback = kNoFallback;  // replaces the target as fallbackWhen says
  FallbackWhen fallbackWhen = FallbackWhen::TargetHoldsPiece;
  bool antiDiagonalSwap = false;  // along the anti-diagonal, target and fallback change places
  bool everyMatch = false;        // go on through a direction after a match; the last one stays
  RememberIn remember = RememberIn::None;

  int targetIn(int direction) const {
    return antiDiagonalSwap && direction == kAntiDiagonal ? fallback : target;
  }
  int fallbackIn(int direction) const {
    return antiDiagonalSwap && direction == kAntiDiagonal ? target : fallback;
  }
};

// The scans, in the order the computer runs them; the last is the player-three fallback.
enum class ScanId : std::uint8_t {
  ComputerOpenTwo,
  PlayerAlternating,
  PlayerOpenThree,
  ComputerOpenThree,
  PlayerBrokenThreeA,
  PlayerBrokenThreeB,
  ComputerBrokenThreeA,
  ComputerBrokenThreeB,
  PlayerFour,
  ComputerFour,
  PlayerThree,
};
inline constexpr int kLineScanCount = 11;
inline constexpr int kThreatScanCount = 10;  // all but the player-three fallback

namespace scan_table {
using enum Symbol;
using enum FallbackWhen;
inline constexpr StartRange kRow4{0, 12, 0, 9}, kColumn4{0, 9, 0, 12}, kDiagonal4{0, 9, 0, 9},
    kAnti4{0, 9, 12, 3};
inline constexpr StartRange kRow5{0, 12, 0, 8}, kColumn5{0, 8, 0, 12}, kDiagonal5{0, 8, 0, 8},
    kAnti5{0, 8, 12, 4};
inline constexpr StartRange kRow6{0, 12, 0, 7}, kColumn6{0, 7, 0, 12}, kDiagonal6{0, 7, 0, 7},
    kAnti6{0, 7, 12, 5};
inline constexpr StartRange kRow7{0, 12, 0, 6}, kColumn7{0, 6, 0, 12};
// With the first and last cell allowed one step beyond the board.
inline constexpr StartRange kRow6Edge{0, 12, -1, 8}, kColumn6Edge{-1, 8, 0, 12}, kDiagonal6Edge{-1, 8, -1, 8},
    kAnti6Edge{-1, 8, 13, 4};
// With the cell before and after the window on the board as well.
inline constexpr StartRange kRowFour{0, 12, 1, 8}, kColumnFour{1, 8, 0, 12}, kDiagonalFour{1, 8, 1, 8},
    kAntiFour{1, 8, 11, 4};
inline constexpr StartRange kRowThree{0, 12, 1, 9}, kColumnThree{1, 9, 0, 12}, kDiagonalThree{1, 9, 1, 9},
    kAntiThree{1, 9, 11, 3};
}  // namespace scan_table

// clang-format off
inline constexpr std::array<LineScan, kLineScanCount> kLineScans = [] {
  using namespace scan_table;
  return std::array<LineScan, kLineScanCount>{{
    // name, n, window, end rule, starts (row, column, diagonal, anti-diagonal), target, fallback,
    // when the fallback replaces the target, anti-diagonal swap, every match, remembered in
    {"scanComputerOpenTwo", 4, {E, Y, Y, E}, EndRule::None,
     {kRow4, kColumn4, kDiagonal4, kAnti4},
     3, kNoFallback, TargetHoldsPiece, false, false, RememberIn::None},
    {"scanPlayerAlternating", 7, {X, E, X, E, X, E, X}, EndRule::None,
     {kRow7, kColumn7, std::nullopt, std::nullopt},
     3, kNoFallback, TargetHoldsPiece, false, true, RememberIn::None},
    {"scanPlayerOpenThree", 5, {E, X, X, X, E}, EndRule::None,
     {kRow5, kColumn5, kDiagonal5, kAnti5},
     0, kNoFallback, TargetHoldsPiece, false, false, RememberIn::None},
    {"scanComputerOpenThree", 5, {E, Y, Y, Y, E}, EndRule::None,
     {kRow5, kColumn5, kDiagonal5, kAnti5},
     4, kNoFallback, TargetHoldsPiece, false, false, RememberIn::None},
    {"scanPlayerBrokenThreeA", 6, {NotY, X, E, X, X, NotY}, EndRule::None,
     {kRow6, kColumn6, kDiagonal6, kAnti6},
     2, kNoFallback, TargetHoldsPiece, false, false, RememberIn::None},
    {"scanPlayerBrokenThreeB", 6, {NotY, X, X, E, X, NotY}, EndRule::None,
     {kRow6, kColumn6, kDiagonal6, kAnti6},
     3, kNoFallback, TargetHoldsPiece, false, false, RememberIn::None},
    {"scanComputerBrokenThreeA", 6, {End, Y, E, Y, Y, End}, EndRule::NotBothPlayer,
     {kRow6, kColumn6, kDiagonal6, kAnti6},
     2, kNoFallback, TargetHoldsPiece, false, false, RememberIn::None},
    {"scanComputerBrokenThreeB", 6, {End, Y, Y, E, Y, End}, EndRule::NotBothPlayer,
     {kRow6, kColumn6, kDiagonal6, kAnti6},
     3, kNoFallback, TargetHoldsPiece, false, false, RememberIn::None},
    {"scanPlayerFour", 4, {X, X, X, X}, EndRule::None,
     {kRowFour, kColumnFour, kDiagonalFour, kAntiFour},
     4, -1, TargetHoldsPiece, false, false, RememberIn::AnsweredFours},
    {"scanComputerFour", 6, {End, Y, Y, Y, Y, End}, EndRule::FreeEnd,
     {kRow6Edge, kColumn6Edge, kDiagonal6Edge, kAnti6Edge},
     0, 5, TargetNotEmpty, true, false, RememberIn::None},
    {"scanPlayerThree", 3, {X, X, X}, EndRule::None,
     {kRowThree, kColumnThree, kDiagonalThree, kAntiThree},
     3, -1, TargetHoldsPiece, false, false, RememberIn::AnsweredThrees},
  }};
}();
// clang-format on

constexpr const LineScan& lineScan(ScanId id) {
  return kLineScans[static_cast<int>(id)];
}

// One flag per direction: whether that direction matched in the latest run.
struct FoundFlags {
  std::array<bool, kDirectionCount> direction{};
  bool any() const { return direction[0] || direction[1] || direction[2] || direction[3]; }
  friend bool operator==(const FoundFlags&, const FoundFlags&) = default;
};

// Whether the window of `scan` starting at `start` in `direction` matches. The window must lie on
// the board but for its first and last cell, which may lie one step beyond it.
bool windowMatches(const LineScan& scan, const Board& board, Cell start, int direction);

// The one matcher behind every line scan: visits the start cells of each direction in order,
// overwrites `target` on a match and returns the flags. A remembering scan skips start cells
// already in its list and appends the one it acts on.
FoundFlags runLineScan(const LineScan& scan, const Board& board, Cell& target, OpponentMemory& memory);

// A computer piece with an empty cell on each side: the shapes seen from their start cell.
struct LoneShape {
  std::string_view name;
  DirectionStep step;  // start cell, middle cell at one step, far cell at two steps
};
inline constexpr std::array<LoneShape, 4> kLoneShapes = {{
    {"down", {1, 0}},
    {"right", {0, 1}},
    {"down-right", {1, 1}},
    {"up-right", {-1, 1}},
}};
inline constexpr StartRange kLoneStarts{2, 10, 0, 10};
inline constexpr int kLoneStartCount =
    (kLoneStarts.rowTo - kLoneStarts.rowFrom + 1) * (kLoneStarts.columnTo - kLoneStarts.columnFrom + 1);

// Whether any lone-piece shape matches at `start`.
bool lonePieceMatches(const Board& board, Cell start);
// The middle cell of the first shape that does not hold a piece; the last shape's if all do.
Cell lonePieceCandidate(const Board& board, Cell start);

}  // namespace omok
