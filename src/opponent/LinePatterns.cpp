/*
 * Searches the board for the line patterns of a table and reports in which directions they were
 * found and which cell to play. Each scan is compiled into bit masks with a test order, and the
 * board is flattened into one framed array, so that testing a window is a short run of mask
 * checks. match walks the start cells of each direction, applies the end rule, skips starts
 * already remembered and picks the target or its fallback. The lone-piece functions at the end
 * work on the board directly, without the compiled form.
 */
#include "opponent/LinePatterns.h"

#include <cstdint>

namespace omok {

namespace {

// The board as one run of codes, row after row, inside a frame one cell wide that stands for the
// cells beyond the board, so a window is a base index and a stride even where an end sticks out.
inline constexpr int kFramedSize = kBoardSize + 2;
// Must differ from every code the board can hold, or cells beyond the edge would pass for real
// ones.
inline constexpr std::uint8_t kOffBoard = 0;
using FlatBoard = std::array<std::uint8_t, kFramedSize * kFramedSize>;

// Row and column may be -1 or kBoardSize, which land in the frame: (-1, -1) is index 0 and (0, 0)
// is kFramedSize + 1.
constexpr int flatIndex(int row, int column) {
  return (row + 1) * kFramedSize + column + 1;
}

FlatBoard flatten(const Board& board) {
  FlatBoard flat;
  flat.fill(kOffBoard);
  for (int r = 0; r < kBoardSize; ++r)
    for (int k = 0; k < kBoardSize; ++k) flat[flatIndex(r, k)] = board.at(r, k);
  return flat;
}

// A code must be below 8, or its bit is lost in the cast; code 3 gives 8.
constexpr std::uint8_t codeBit(std::uint8_t code) {
  return static_cast<std::uint8_t>(1u << code);
}

// The frame's bit is in the mask for End alone, so a window can stick out of the board just where
// its pattern says End. NotX and NotY both fail there.
constexpr std::uint8_t acceptedCodes(Symbol symbol) {
  constexpr std::uint8_t all =
      codeBit(kPlayer) | codeBit(kComputer) | codeBit(kEmpty) | codeBit(kNeutral) | codeBit(kVortex);
  switch (symbol) {
    case Symbol::X: return codeBit(kPlayer);
    case Symbol::Y: return codeBit(kComputer);
    case Symbol::E: return codeBit(kEmpty);
    case Symbol::NotX: return all & ~codeBit(kPlayer);
    case Symbol::NotY: return all & ~codeBit(kComputer);
    case Symbol::End: return all | codeBit(kOffBoard);
  }
  return 0;
}

// A row of the table made ready for matching: the codes each position accepts, and the order in
// which to test the positions so that a window that does not match fails early (pieces first).
struct CompiledScan {
  int length = 0;
  // Indexed by test rank, not by window position: accepted[i] belongs to the position
  // testOrder[i].
  std::array<std::uint8_t, kMaxWindow> accepted{};
  std::array<std::uint8_t, kMaxWindow> testOrder{};
};

constexpr int selectivity(Symbol symbol) {
  switch (symbol) {
    case Symbol::X:
    case Symbol::Y: return 0;
    case Symbol::E: return 1;
    case Symbol::NotX:
    case Symbol::NotY: return 2;
    case Symbol::End: return 3;
  }
  return 3;
}

// Makes one pass per rank, keeping window order within a rank. A window of E, X, NotY, Y is tested
// in the order 1, 3, 0, 2.
constexpr CompiledScan compile(const LineScan& scan) {
  CompiledScan c;
  c.length = scan.length;
  int next = 0;
  for (int rank = 0; rank <= 3; ++rank)
    for (int k = 0; k < scan.length; ++k)
      if (selectivity(scan.window[k]) == rank) {
        c.accepted[next] = acceptedCodes(scan.window[k]);
        c.testOrder[next++] = static_cast<std::uint8_t>(k);
      }
  return c;
}

constexpr std::array<CompiledScan, kLineScanCount> kCompiled = [] {
  std::array<CompiledScan, kLineScanCount> out{};
  for (int i = 0; i < kLineScanCount; ++i) out[i] = compile(kLineScans[i]);
  return out;
}();

// Rows are recognised by address, so an equal copy of a row is compiled anew, with the same
// result.
CompiledScan compiled(const LineScan& scan) {
  // Rows of the table come compiled; any other scan is compiled on the spot.
  for (int i = 0; i < kLineScanCount; ++i)
    if (&scan == &kLineScans[i]) return kCompiled[i];
  return compile(scan);
}

// Moving one cell along a direction adds this to the flat index: a step of one row and one column
// gives kFramedSize + 1.
int strideOf(int direction) {
  return kDirectionSteps[direction].rowStep * kFramedSize + kDirectionSteps[direction].columnStep;
}

// Every window of the table, from its first and its last start cells, stays inside the frame.
constexpr bool insideFrame(int row, int column) {
  return row >= -1 && row <= kBoardSize && column >= -1 && column <= kBoardSize;
}
// Checking the corners of each start range and both ends of the window is enough, because the
// cells in between lie between these extremes.
constexpr bool windowsStayInsideTheFrame() {
  for (const LineScan& scan : kLineScans)
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      if (!scan.starts[direction]) continue;
      const StartRange r = *scan.starts[direction];
      const DirectionStep step = kDirectionSteps[direction];
      for (int row : {r.rowFrom, r.rowTo})
        for (int column : {r.columnFrom, r.columnTo})
          for (int k : {0, scan.length - 1})
            if (!insideFrame(row + k * step.rowStep, column + k * step.columnStep)) return false;
    }
  return true;
}
// matchesAt indexes the flat board without a bounds check and relies on this. A new table row that
// reaches two cells past the edge stops the build.
static_assert(windowsStayInsideTheFrame());

Cell along(Cell start, int direction, int k) {
  const DirectionStep step = kDirectionSteps[direction];
  return {start.row + k * step.rowStep, start.column + k * step.columnStep};
}

bool endsFit(EndRule rule, std::uint8_t first, std::uint8_t last) {
  switch (rule) {
    case EndRule::None: return true;
    case EndRule::NotBothPlayer: return !(first == kPlayer && last == kPlayer);
    // One end must be empty and the other empty or closed. Two closed ends fail, and so does a
    // computer piece at either end.
    case EndRule::FreeEnd: {
      const auto closed = [](std::uint8_t code) {
        return code == kOffBoard || code == kPlayer || code == kNeutral || code == kVortex;
      };
      return (first == kEmpty && (last == kEmpty || closed(last))) || (closed(first) && last == kEmpty);
    }
  }
  return false;
}

// c must be compiled from this same scan, since the end rule reads the scan's own length. The ends
// are looked at after all positions have matched.
inline bool matchesAt(const LineScan& scan, const CompiledScan& c, const FlatBoard& flat, int base,
                      int stride) {
  for (int i = 0; i < c.length; ++i)
    if (!(c.accepted[i] & (1u << flat[base + c.testOrder[i] * stride]))) return false;
  return scan.endRule == EndRule::None ||
         endsFit(scan.endRule, flat[base], flat[base + (scan.length - 1) * stride]);
}

bool fallbackTakes(FallbackWhen when, const Board& board, Cell target) {
  switch (when) {
    case FallbackWhen::TargetHoldsPiece: return board.holdsPiece(target);
    case FallbackWhen::TargetNotEmpty:
      // The target can lie in the frame, so its place is checked before the board is read there.
      return !onBoard(target.row, target.column) || board.at(target) != kEmpty;
  }
  return false;
}

std::array<RememberedStarts, kDirectionCount>* rememberedLists(RememberIn where, OpponentMemory& memory) {
  switch (where) {
    // With no list, match neither skips starts nor records them.
    case RememberIn::None: return nullptr;
    case RememberIn::AnsweredFours: return &memory.answeredFours;
    case RememberIn::AnsweredThrees: return &memory.answeredThrees;
  }
  return nullptr;
}

// Leaves target untouched when nothing matches, so the returned flags must be looked at first.
// When several windows match, the last one found decides the target.
FoundFlags match(const LineScan& scan, const Board& board, Cell& target,
                 std::array<RememberedStarts, kDirectionCount>* remembered) {
  const CompiledScan c = compiled(scan);
  const FlatBoard flat = flatten(board);
  FoundFlags found;
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    if (!scan.starts[direction]) continue;
    const StartRange range = *scan.starts[direction];
    const int columnStep = range.columnStep();
    const int stride = strideOf(direction);
    // Reset for each direction: a first match ends the search in its own direction, and the others
    // are still tried.
    bool stop = false;
    for (int row = range.rowFrom; row <= range.rowTo && !stop; ++row) {
      // The end is tested after the cell, so columnTo itself is tried whichever way the step runs:
      // 4 to 2 by -1 tries 4, 3 and 2. The step must land exactly on columnTo.
      for (int column = range.columnFrom;; column += columnStep) {
        const Cell start{row, column};
        if (matchesAt(scan, c, flat, flatIndex(row, column), stride) &&
            !(remembered && (*remembered)[direction].contains(start))) {
          found.direction[direction] = true;
          target = along(start, direction, scan.targetIn(direction));
          if (scan.fallback != kNoFallback && fallbackTakes(scan.fallbackWhen, board, target))
            target = along(start, direction, scan.fallbackIn(direction));
          // Makes later searches with the same memory pass over this start in this direction.
          if (remembered) (*remembered)[direction].add(start);
          if (!scan.everyMatch) {
            stop = true;
            break;
          }
        }
        if (column == range.columnTo) break;
      }
    }
  }
  return found;
}

}  // namespace

// Ignores the scan's start ranges and the remembered starts, so the caller must choose a start
// whose window stays within the frame.
bool windowMatches(const LineScan& scan, const Board& board, Cell start, int direction) {
  return matchesAt(scan, compiled(scan), flatten(board), flatIndex(start.row, start.column),
                   strideOf(direction));
}

FoundFlags runLineScan(const LineScan& scan, const Board& board, Cell& target, OpponentMemory& memory) {
  return match(scan, board, target, rememberedLists(scan.remember, memory));
}

bool lonePieceMatches(const Board& board, Cell start) {
  if (board.at(start) != kEmpty) return false;
  for (const LoneShape& shape : kLoneShapes) {
    const Cell middle{start.row + shape.step.rowStep, start.column + shape.step.columnStep};
    const Cell far{start.row + 2 * shape.step.rowStep, start.column + 2 * shape.step.columnStep};
    // Wants empty, computer, empty in a line: with a step of (0, 1) from (4, 4), the piece is at
    // (4, 5) and the far gap at (4, 6).
    if (board.at(middle) == kComputer && board.at(far) == kEmpty) return true;
  }
  return false;
}

// Returns the first shape's middle cell that holds no piece. If all of them do, the last shape's
// middle comes back although it is occupied.
Cell lonePieceCandidate(const Board& board, Cell start) {
  Cell middle;
  for (const LoneShape& shape : kLoneShapes) {
    middle = {start.row + shape.step.rowStep, start.column + shape.step.columnStep};
    if (!board.holdsPiece(middle)) return middle;
  }
  return middle;
}

}  // namespace omok
