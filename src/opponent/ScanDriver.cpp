#include "opponent/ScanDriver.h"

namespace omok {

bool ThreatScanFlags::anyCounted() const {
  for (int i = 0; i < kThreatScanCount; ++i)
    if (kThreatOrder[i].counted && found[i].any()) return true;
  return false;
}

ThreatScanFlags runThreatScans(const Board& board, Cell& target, OpponentMemory& memory) {
  ThreatScanFlags flags;
  for (int i = 0; i < kThreatScanCount; ++i)
    flags.found[i] = runLineScan(lineScan(kThreatOrder[i].scan), board, target, memory);
  return flags;
}

LonePass scanLonePiece(const Board& board, Cell& target, RememberedStarts& usedLoneSpots) {
  for (int row = kLoneStarts.rowFrom; row <= kLoneStarts.rowTo; ++row) {
    for (int column = kLoneStarts.columnFrom; column <= kLoneStarts.columnTo; ++column) {
      const Cell start{row, column};
      if (!lonePieceMatches(board, start)) continue;
      if (!usedLoneSpots.contains(start)) {
        target = lonePieceCandidate(board, start);
        const int before = usedLoneSpots.count();
        usedLoneSpots.add(start);
        return usedLoneSpots.count() > before ? LonePass::NewSpot : LonePass::Unremembered;
      }
      if (board.holdsPiece(target)) return LonePass::Blocked;
    }
  }
  return LonePass::Exhausted;
}

std::optional<Cell> chooseComputerMove(const Board& board, Cell playerMove, OpponentMemory& memory) {
  Cell target = playerMove;
  const bool settled = runThreatScans(board, target, memory).anyCounted() ||
                       runLineScan(lineScan(ScanId::PlayerThree), board, target, memory).any();
  if (settled && !board.holdsPiece(target)) return target;

  // Every pass that goes on has remembered one more start cell, so there are at most as many
  // passes as start cells, plus the last one that ends the turn.
  for (int pass = 0; pass <= kLoneStartCount; ++pass) {
    const LonePass outcome = scanLonePiece(board, target, memory.usedLoneSpots);
    if (outcome == LonePass::Blocked) return std::nullopt;
    if (!board.holdsPiece(target)) return target;
    // Nothing new was remembered, so another pass would only repeat this one.
    if (outcome != LonePass::NewSpot) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace omok
