#pragma once

#include "Geometry.h"
#include "Image.h"
#include "Paint.h"

namespace omok::art {

// Straight-alpha mix of two colours, t = 0 giving `from` and 1 giving `to`.
Rgba mixColours(Rgba from, Rgba to, double t);

// From `from` at the box's top (or left) edge to `to` at its bottom (or right) edge, in the
// shape's own coordinates.
ColourAt linearGradient(const Box& box, bool down, Rgba from, Rgba to);

// The same blend in two colours only, by an ordered 4x4 pattern fixed to the canvas pixels:
// the stepped look of hand-made pixel art.
ColourAt ditheredGradient(const Box& box, bool down, Rgba from, Rgba to);

// A soft light: `colour` at the centre fading to nothing at radius r.
ColourAt radialGlow(Point centre, double r, Rgba colour);

}  // namespace omok::art
