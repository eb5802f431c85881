/*
 * Searches the controls from last to first, so where two overlap the later one in the list gets
 * the click.
 */
#include "host/HitTest.h"

namespace omok {

const Control* controlAt(const Screen& screen, double x, double y,
                         const std::function<HitBox(const Control&)>& box) {
  for (auto it = screen.controls.rbegin(); it != screen.controls.rend(); ++it)
    if (it->visible && it->clickable && box(*it).contains(x, y)) return &*it;
  return nullptr;
}

}  // namespace omok
