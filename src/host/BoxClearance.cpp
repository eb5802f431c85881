/*
 * Works out which parts of a screen a box should leave uncovered. One pass over the visible
 * controls takes those marked in sight as they are, and widens each other bar by the pictures it
 * touches.
 */
#include "host/BoxClearance.h"

#include <algorithm>

namespace omok {

namespace {

ClientArea areaOf(const Control& c) {
  return {c.left, c.top, c.width, c.height};
}

bool overlap(const ClientArea& a, const ClientArea& b) {
  // The comparisons are strict, so rectangles that only share an edge do not overlap; the caller
  // widens the bar for that reason.
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

ClientArea united(const ClientArea& a, const ClientArea& b) {
  const double left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  const double right = std::max(a.left + a.width, b.left + b.width);
  const double bottom = std::max(a.top + a.height, b.top + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

std::vector<ClientArea> areasClearOfBoxes(const Screen& screen) {
  std::vector<ClientArea> areas;
  for (const Control& c : screen.controls) {
    if (!c.visible) continue;
    if (c.inSight) {
      areas.push_back(areaOf(c));
      continue;
    }
    if (c.kind != ControlKind::Bar) continue;
    // A pixel's grace: a bar drawn along a cell's edge touches that cell.
    const ClientArea near{c.left - 1, c.top - 1, c.width + 2, c.height + 2};
    bool touches = false;
    ClientArea zone = areaOf(c);
    // Cells are tested against the bar's own surroundings, not the growing zone, so the zone
    // cannot spread from cell to cell.
    for (const Control& cell : screen.controls)
      if (cell.kind == ControlKind::Picture && cell.visible && overlap(areaOf(cell), near)) {
        zone = united(zone, areaOf(cell));
        touches = true;
      }
    // A bar away from all visible pictures, such as a gauge, adds no area.
    if (touches) areas.push_back(zone);
  }
  return areas;
}

}  // namespace omok
