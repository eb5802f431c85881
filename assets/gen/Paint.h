#pragma once

#include <functional>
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
// The colour to lay at a pixel, from its centre on the canvas and in the shape's own coordinates.
using ColourAt = std::function<Rgba(Point canvas, Point local)>;

// Like paint, with a colour that changes over the shape (gradients).
void paintShaded(Image& image, const Shape& shape, const Affine& toCanvas, const std::vector<Clip>& clips,
                 const ColourAt& colourAt);

// Lays `colour` over the whole picture.
void paintAll(Image& image, Rgba colour);

}  // namespace omok::art
