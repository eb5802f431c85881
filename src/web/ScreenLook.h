#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "host/Control.h"
#include "host/Screen.h"
#include "host/SurfaceProgress.h"
#include "host/TextLayout.h"

namespace omok::web {

// What the page needs to draw one screen, as JSON: its window, menus and controls whole, or
// only the controls that changed since the last look; and its persistent drawing as the
// operations added since the last look (or all of them again when the list was cleared or
// rewritten), as the Qt host's surface image replays them.
class ScreenLook {
 public:
  // The look of `screen` when it differs from the last one taken; empty when nothing changed.
  // `pressed` names a button held down; `measure` sets the texts as the page will.
  std::string changes(const Screen& screen, const std::string& pressed, TextMeasure& measure);
  // Whether the last changes held the window and its menus (which may move or resize its panel).
  bool sentWhole() const { return sentWhole_; }
  // The next look is sent whole (after a font came in, its texts measured anew).
  void forget();

 private:
  // The window, menus and controls the page has.
  WindowLook lastWindow_;
  std::vector<MenuItem> lastMenus_;
  std::deque<Control> lastControls_;
  std::string lastPressed_;
  SurfaceProgress sentOps_;  // the drawing operations the page has
  bool sent_ = false;
  bool sentWhole_ = false;
};

}  // namespace omok::web
