#pragma once

#include <cstddef>
#include <cstdint>

#include "host/DrawingList.h"

namespace omok {

// How far a host has replayed a screen's drawing list. The list still follows what was
// replayed while it has not been started again since and is no shorter.
class SurfaceProgress {
 public:
  bool follows(const DrawingList& ops) const { return ops.starts() == starts_ && ops.size() >= taken_; }
  // The operations before this index are replayed.
  std::size_t taken() const { return taken_; }
  void took(const DrawingList& ops) {
    taken_ = ops.size();
    starts_ = ops.starts();
  }
  // Replays from the first operation; the next took() says which list that was.
  void restart() { taken_ = 0; }

 private:
  std::size_t taken_ = 0;
  std::uint64_t starts_ = 0;
};

}  // namespace omok
