/*
 * Chooses where a box opens so that it covers none of the given zones if possible. boxPlace tries
 * the centre of the owner, then the free sides of the client area, then the places beside the
 * owner, and takes the first that is clear. If none is, it falls back on the centre, so a caller
 * gets a position in every case.
 */
#include "host/BoxPlacement.h"

#include <algorithm>
#include <cmath>

#include "host/BoxClearance.h"

namespace omok {

namespace {

PixelRect keptOn(PixelRect r, const PixelRect& bounds) {
  if (bounds.empty()) return r;
  // The outer max wins when the box is larger than the bounds, which keeps its top left corner in
  // view and lets the far side run over.
  r.left = std::max(bounds.left, std::min(r.left, bounds.right() - r.width));
  r.top = std::max(bounds.top, std::min(r.top, bounds.bottom() - r.height));
  return r;
}

PixelRect centredIn(int width, int height, const PixelRect& area) {
  return {area.left + (area.width - width) / 2, area.top + (area.height - height) / 2, width, height};
}

// From corner to corner, both taken in (as the areas beside a zone are measured).
PixelRect spanning(int left, int top, int right, int bottom) {
  return {left, top, right - left + 1, bottom - top + 1};
}

int roomOf(const PixelRect& r) {
  // Clamping each side first keeps two negative sides from multiplying into a large positive room.
  return std::max(0, r.width) * std::max(0, r.height);
}

}  // namespace

bool PixelRect::intersects(const PixelRect& o) const {
  if (empty() || o.empty()) return false;
  return left < o.right() && o.left < right() && top < o.bottom() && o.top < bottom();
}

bool PixelRect::contains(const PixelRect& o) const {
  return o.left >= left && o.top >= top && o.right() <= right() && o.bottom() <= bottom();
}

PixelRect PixelRect::united(const PixelRect& o) const {
  // Empty rectangles are left out, so boxPlace can start from an empty zone without stretching the
  // union to the origin.
  if (o.empty()) return *this;
  if (empty()) return o;
  const int l = std::min(left, o.left), t = std::min(top, o.top);
  return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

std::vector<PixelRect> keptClearOfBoxes(const Screen& screen) {
  std::vector<PixelRect> zones;
  for (const ClientArea& a : areasClearOfBoxes(screen)) {
    // Rounds outwards so no part of a zone is lost: left 10.4 with width 20.2 ends at 30.6 and
    // becomes 10 to 31, width 21.
    const int x = static_cast<int>(std::floor(a.left)), y = static_cast<int>(std::floor(a.top));
    zones.push_back({x, y, static_cast<int>(std::ceil(a.left + a.width)) - x,
                     static_cast<int>(std::ceil(a.top + a.height)) - y});
  }
  return zones;
}

// All rectangles must use the same coordinates. Those from keptClearOfBoxes count from the client
// area's corner, so they need shifting when the client rectangle does not start at 0, 0.
PixelRect boxPlace(int width, int height, const PixelRect& owner, const PixelRect& client,
                   const std::vector<PixelRect>& keepClear, const PixelRect& desktop) {
  const PixelRect centred = keptOn(centredIn(width, height, owner), desktop);
  if (keepClear.empty()) return centred;
  PixelRect zone;
  for (const PixelRect& r : keepClear) zone = zone.united(r);
  const auto clear = [&](const PixelRect& r) {
    if (!desktop.empty() && !desktop.contains(r)) return false;
    return std::none_of(keepClear.begin(), keepClear.end(),
                        [&](const PixelRect& k) { return r.intersects(k); });
  };
  if (clear(centred)) return centred;

  // Over the owner's client area away from the zone, the roomiest side first.
  const PixelRect& c = client;
  // Above, below, left and right of the zone. With a 600 by 400 client at 0, 0 and a zone 200 by
  // 60 at 200, 150, the side below has the most room, 600 by 190, and a box of 300 by 120 lands at
  // 150, 245.
  std::vector<PixelRect> areas = {
      spanning(c.left, c.top, c.right() - 1, zone.top - 1),
      spanning(c.left, zone.bottom(), c.right() - 1, c.bottom() - 1),
      spanning(c.left, c.top, zone.left - 1, c.bottom() - 1),
      spanning(zone.right(), c.top, c.right() - 1, c.bottom() - 1),
  };
  std::stable_sort(areas.begin(), areas.end(),
                   [](const PixelRect& a, const PixelRect& b) { return roomOf(a) > roomOf(b); });
  for (const PixelRect& area : areas) {
    if (area.width < width || area.height < height) continue;
    const PixelRect r = centredIn(width, height, area);
    // A side of the client area may reach past the desktop, so the place is checked again.
    if (clear(r)) return r;
  }
  // Beside the owner.
  for (PixelRect r : {PixelRect{owner.right(), centred.top, width, height},
                      PixelRect{owner.left - width, centred.top, width, height},
                      PixelRect{centred.left, owner.bottom(), width, height},
                      PixelRect{centred.left, owner.top - height, width, height}}) {
    // Pushing the box back onto the desktop can move it over a zone again, hence the test after
    // it.
    r = keptOn(r, desktop);
    if (clear(r)) return r;
  }
  return centred;
}

}  // namespace omok
