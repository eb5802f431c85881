#pragma once

#include <cstddef>
#include <vector>

#include "host/Control.h"

namespace omok {

// How far a host has replayed a screen's drawing list. The rules only add operations or clear
// the list (and may then draw it anew), so the list still follows what was replayed when it is
// no shorter and still holds the last operation taken where it stood.
class SurfaceProgress {
 public:
  bool follows(const std::vector<DrawOp>& ops) const {
    return ops.size() >= taken_ && (taken_ == 0 || ops[taken_ - 1] == last_);
  }
  // The operations before this index are replayed.
  std::size_t taken() const { return taken_; }
  void took(const std::vector<DrawOp>& ops) {
    taken_ = ops.size();
    if (!ops.empty()) last_ = ops.back();
  }
  void restart() { taken_ = 0; }

 private:
  std::size_t taken_ = 0;
  DrawOp last_;
};

}  // namespace omok
