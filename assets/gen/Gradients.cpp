/*
 * Builds the colour functions that paintShaded calls for each pixel it covers. They capture their
 * settings by value, so they stay valid after the caller's variables are gone.
 */
#include "Gradients.h"

#include <cmath>

namespace omok::art {

namespace {

double along(const Box& box, bool down, Point local) {
  const double t = down ? (local.y - box.y0) / (box.y1 - box.y0) : (local.x - box.x0) / (box.x1 - box.x0);
  return std::clamp(t, 0.0, 1.0);
}

}  // namespace

Rgba mixColours(Rgba from, Rgba to, double t) {
  // Channels are weighted by alpha, so halfway from opaque red to transparent stays pure red at
  // alpha 128 instead of darkening.
  const double fa = from.a * (1 - t), ta = to.a * t, a = fa + ta;
  if (a <= 0) return {};
  auto mix = [&](std::uint8_t f, std::uint8_t s) {
    return static_cast<std::uint8_t>(std::lround((f * fa + s * ta) / a));
  };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), static_cast<std::uint8_t>(std::lround(a))};
}

ColourAt linearGradient(const Box& box, bool down, Rgba from, Rgba to) {
  return [=](Point, Point local) { return mixColours(from, to, along(box, down, local)); };
}

ColourAt ditheredGradient(const Box& box, bool down, Rgba from, Rgba to) {
  return [=](Point canvas, Point local) {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const int x = static_cast<int>(std::floor(canvas.x)) & 3, y = static_cast<int>(std::floor(canvas.y)) & 3;
    // Thresholds run from 0.03125 to 0.96875, so t = 0 is all `from` and t = 1 all `to`. At t =
    // 0.5, 8 of the 16 cells take each colour.
    const double threshold = (kBayer[y][x] + 0.5) / 16;
    return along(box, down, local) < threshold ? from : to;
  };
}

ColourAt radialGlow(Point centre, double r, Rgba colour) {
  return [=](Point, Point local) {
    const double d = std::hypot(local.x - centre.x, local.y - centre.y) / r;
    // Squared falloff: halfway out, a quarter of the alpha is left.
    const double strength = d >= 1 ? 0 : (1 - d) * (1 - d);
    Rgba out = colour;
    out.a = static_cast<std::uint8_t>(std::lround(colour.a * strength));
    return out;
  };
}

}  // namespace omok::art
