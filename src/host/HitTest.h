#pragma once

#include <functional>

#include "host/Control.h"
#include "host/Screen.h"

namespace omok {

// Where a control takes clicks, in pixels from the top left of the client area.
struct HitBox {
  double left = 0, top = 0, width = 0, height = 0;
  // Left and top edges in, right and bottom edges out: a box w pixels wide takes exactly w
  // pixels, and of two boxes side by side only one takes the line where they meet.
  bool contains(double x, double y) const {
    return x >= left && x < left + width && y >= top && y < top + height;
  }
};

inline HitBox boxOf(const Control& c) {
  return {c.left, c.top, c.width, c.height};
}

// The topmost visible control that takes clicks at (x, y), or null. `box` says where a control
// lies: an auto-sized label is as big as its text, which only the platform can measure.
const Control* controlAt(const Screen& screen, double x, double y,
                         const std::function<HitBox(const Control&)>& box = boxOf);

}  // namespace omok
