#pragma once

#include <array>

#include "board/Board.h"
#include "board/Direction.h"

namespace omok {

// Start cells of shapes the computer has already acted on in this stage.
class RememberedStarts {
 public:
  static constexpr int kCapacity = 31;

  bool contains(Cell c) const {
    for (int i = 0; i < count_; ++i)
      if (entries_[i] == c) return true;
    return false;
  }
  // A full list takes no more entries.
  void add(Cell c) {
    if (count_ < kCapacity) entries_[count_++] = c;
  }
  void clear() { count_ = 0; }
  int count() const { return count_; }

 private:
  std::array<Cell, kCapacity> entries_{};
  int count_ = 0;
};

// The nine remembered-start lists; the stage set-up empties them.
struct OpponentMemory {
  std::array<RememberedStarts, kDirectionCount> answeredFours;
  std::array<RememberedStarts, kDirectionCount> answeredThrees;
  RememberedStarts usedLoneSpots;

  void clear() {
    for (auto& list : answeredFours) list.clear();
    for (auto& list : answeredThrees) list.clear();
    usedLoneSpots.clear();
  }
};

}  // namespace omok
