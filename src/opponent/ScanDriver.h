#pragma once

#include <array>
#include <optional>

#include "board/Board.h"
#include "opponent/LinePatterns.h"
#include "opponent/RememberedStarts.h"

namespace omok {

// The main scans in the order they run, and whether a find of theirs settles the move.
struct ThreatStep {
  ScanId scan;
  bool counted;
};
inline constexpr std::array<ThreatStep, kThreatScanCount> kThreatOrder = {{
    {ScanId::ComputerOpenTwo, true},
    {ScanId::PlayerAlternating, true},
    {ScanId::PlayerOpenThree, true},
    {ScanId::ComputerOpenThree, true},
    {ScanId::PlayerBrokenThreeA, true},
    {ScanId::PlayerBrokenThreeB, true},
    {ScanId::ComputerBrokenThreeA, false},  // the fallbacks may still replace these
    {ScanId::ComputerBrokenThreeB, false},
    {ScanId::PlayerFour, true},
    {ScanId::ComputerFour, true},
}};

// Found flags of one run of the main scans, in run order.
struct ThreatScanFlags {
  std::array<FoundFlags, kThreatScanCount> found{};
  bool anyCounted() const;
};

// Runs the ten main scans in order; each match overwrites `target`, so the last one stays.
ThreatScanFlags runThreatScans(const Board& board, Cell& target, OpponentMemory& memory);

enum class LonePass {
  NewSpot,       // a start cell not used before set the target and was remembered
  Blocked,       // a used start cell came up while the target holds a piece: the computer passes
  Exhausted,     // the end came without a new start cell
  Unremembered,  // a new start cell set the target, but the list is full and kept nothing
};

// One pass of the lone-piece search over its start cells in order.
LonePass scanLonePiece(const Board& board, Cell& target, RememberedStarts& usedLoneSpots);

// The computer's move, or nullopt for a pass. Starts from the player's move as the target.
std::optional<Cell> chooseComputerMove(const Board& board, Cell playerMove, OpponentMemory& memory);

}  // namespace omok
