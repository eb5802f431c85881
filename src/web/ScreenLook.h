#pragma once

#include <cstddef>
#include <string>

#include "host/Control.h"
#include "host/Screen.h"

namespace omok::web {

// What the page needs to draw one screen, as JSON: its window, menus and controls whole, and
// its persistent drawing as the operations added since the last look (or all of them again
// when the list was cleared or rewritten), as the Qt host's surface image replays them.
class ScreenLook {
 public:
  // The look of `screen` when it differs from the last one taken; empty when nothing changed.
  std::string changes(const Screen& screen);
  // The next look is sent whole.
  void forget();

 private:
  std::string lastLook_;
  std::size_t applied_ = 0;
  DrawOp lastOp_;
  bool sent_ = false;
};

}  // namespace omok::web
