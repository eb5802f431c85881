/*
 * Computes the coloured edges that make a box look raised or sunken, as plain data for a caller to
 * draw. Two nested one-pixel rings give the depth, and swapping light and dark between their sides
 * turns one look into the other.
 */
#include "host/Bevel.h"

#include <cmath>

namespace omok {

namespace {

constexpr Color kLight{255, 255, 255}, kMid{192, 192, 192}, kShade{128, 128, 128}, kDark{0, 0, 0};

// The top and left edges in one colour, the bottom and right ones (a pixel longer) in another.
void ring(std::vector<BevelEdge>& out, const PixelRect& b, Color topLeft, Color bottomRight) {
  // These are the last column and row inside the box. A box of 10 by 6 at 0, 0 has right 9 and
  // bottom 5; its top edge is 9 long and its bottom edge 10, so the top right and bottom left
  // corners take the second colour.
  const int right = b.left + b.width - 1, bottom = b.top + b.height - 1;
  out.push_back({{b.left, b.top, b.width - 1, 1}, topLeft});
  out.push_back({{b.left, b.top, 1, b.height - 1}, topLeft});
  out.push_back({{b.left, bottom, b.width, 1}, bottomRight});
  out.push_back({{right, b.top, 1, b.height}, bottomRight});
}

}  // namespace

std::vector<BevelEdge> bevelEdges(const PixelRect& box, bool raised) {
  std::vector<BevelEdge> out;
  const PixelRect inner{box.left + 1, box.top + 1, box.width - 2, box.height - 2};
  if (raised) {
    ring(out, box, kLight, kDark);
    ring(out, inner, kMid, kShade);
  } else {
    ring(out, box, kShade, kLight);
    ring(out, inner, kDark, kMid);
  }
  return out;
}

PixelRect wholePixels(const Control& c) {
  // Each value is rounded by itself, so the right edge can differ from its own rounding: left 10.4
  // and width 20.4 give 10 and 20, ending at 30, not 31.
  const auto whole = [](double v) { return static_cast<int>(std::lround(v)); };
  return {whole(c.left), whole(c.top), whole(c.width), whole(c.height)};
}

}  // namespace omok
