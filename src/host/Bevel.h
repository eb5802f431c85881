#pragma once

#include <vector>

#include "host/BoxPlacement.h"
#include "host/Control.h"
#include "host/Types.h"

namespace omok {

// One edge of a bevel: whole pixels in one colour.
struct BevelEdge {
  PixelRect rect;
  Color color;
  friend bool operator==(const BevelEdge&, const BevelEdge&) = default;
};

// Two rings of light and shade just inside `box`: raised for a button, sunken for a text box
// and a boxed picture.
std::vector<BevelEdge> bevelEdges(const PixelRect& box, bool raised);

// A control's box in whole pixels, as its bevel is drawn around it.
PixelRect wholePixels(const Control& c);

}  // namespace omok
