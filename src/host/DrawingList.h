#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "host/Control.h"

namespace omok {

// A screen's persistent drawing, oldest operation first. The rules only add operations or start
// the list again, and every new start is counted: a new list that happens to begin as the old
// one did is still a new list to whoever replays it.
class DrawingList {
 public:
  DrawingList() = default;
  DrawingList(std::initializer_list<DrawOp> ops) : ops_(ops) {}
  DrawingList(const DrawingList&) = default;
  // Replacing the list starts it again.
  DrawingList& operator=(const DrawingList& other) { return replace(other.ops_); }
  DrawingList& operator=(std::vector<DrawOp> ops) { return replace(std::move(ops)); }
  DrawingList& operator=(std::initializer_list<DrawOp> ops) { return replace(ops); }

  void clear() { replace({}); }
  void push_back(DrawOp op) { ops_.push_back(std::move(op)); }

  const std::vector<DrawOp>& ops() const { return ops_; }
  // How many times the list was started again.
  std::uint64_t starts() const { return starts_; }
  std::size_t size() const { return ops_.size(); }
  bool empty() const { return ops_.empty(); }
  const DrawOp& operator[](std::size_t i) const { return ops_[i]; }
  const DrawOp& back() const { return ops_.back(); }
  auto begin() const { return ops_.begin(); }
  auto end() const { return ops_.end(); }
  auto rbegin() const { return ops_.rbegin(); }
  auto rend() const { return ops_.rend(); }

 private:
  DrawingList& replace(std::vector<DrawOp> ops) {
    ops_ = std::move(ops);
    ++starts_;
    return *this;
  }
  std::vector<DrawOp> ops_;
  std::uint64_t starts_ = 0;
};

}  // namespace omok
