#pragma once

#include <vector>

#include "host/Screen.h"

namespace omok {

// A rectangle in whole pixels; `width` and `height` count pixels, so one `width` wide ends
// just before `left + width`.
struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width; }  // just past the last column
  int bottom() const { return top + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool intersects(const PixelRect& o) const;
  bool contains(const PixelRect& o) const;
  PixelRect united(const PixelRect& o) const;  // an empty one adds nothing
  PixelRect moved(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// What a box over the screen should not hide (see areasClearOfBoxes), in the client area's whole
// pixels.
std::vector<PixelRect> keptClearOfBoxes(const Screen& screen);

// Where a box of size `width` × `height` goes (its top-left corner): centred on its owner's whole
// window `owner` when that keeps clear of `keepClear`; else over the part of the owner's client
// area `client` away from it, the roomiest side first; else beside the owner. Every place stays
// on `desktop` (an empty desktop: anywhere).
PixelRect boxPlace(int width, int height, const PixelRect& owner, const PixelRect& client,
                   const std::vector<PixelRect>& keepClear, const PixelRect& desktop);

}  // namespace omok
