#pragma once

#include <vector>

#include "Geometry.h"
#include "Image.h"
#include "Shapes.h"

namespace omok::art {

// A rectangle that limits painting, in the coordinates it was given in.
struct Clip {
  Affine canvasToLocal;
  Box box;
};

// Lays `colour` over the pixels the shape covers, anti-aliased by 4x4 samples a pixel.
void paint(Image& image, const Shape& shape, const Affine& toCanvas, const std::vector<Clip>& clips,
           Rgba colour);

// Lays a linear blend over the whole picture inside the clips: `from` at `a`, `to` at `b` (both
// mapped by `toCanvas`), constant along lines square to a-b and beyond either end.
void paintGradient(Image& image, const Affine& toCanvas, const std::vector<Clip>& clips, Point a, Point b,
                   Rgba from, Rgba to);

// Lays `colour` over the whole picture.
void paintAll(Image& image, Rgba colour);

}  // namespace omok::art
