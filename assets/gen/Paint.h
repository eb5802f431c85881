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

// Lays `colour` over the whole picture.
void paintAll(Image& image, Rgba colour);

}  // namespace omok::art
