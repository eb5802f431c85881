/*
 * Lays colour on an image by testing sample points and blending each pixel by the share that hit.
 * paint() is paintShaded() with a constant colour, while paintGradient() has no shape and visits
 * the whole image. Samples are taken on the canvas and mapped back through inverse transforms to
 * test shapes and clips in their own coordinates.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace omok::art {

namespace {

constexpr int kSamples = 4;  // a side

// Source-over for straight alpha: channels are weighted by alpha and divided by the resulting
// alpha. White at half coverage on an empty pixel stays white, with alpha 128.
void blend(Rgba& dst, Rgba src, double coverage) {
  const double sa = src.a / 255.0 * coverage, da = dst.a / 255.0;
  const double oa = sa + da * (1 - sa);
  if (oa <= 0) return;
  auto mix = [&](std::uint8_t s, std::uint8_t d) {
    return static_cast<std::uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa));
  };
  dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b),
         static_cast<std::uint8_t>(std::lround(oa * 255))};
}

}  // namespace

void paint(Image& image, const Shape& shape, const Affine& toCanvas, const std::vector<Clip>& clips,
           Rgba colour) {
  paintShaded(image, shape, toCanvas, clips, [colour](Point, Point) { return colour; });
}

void paintShaded(Image& image, const Shape& shape, const Affine& toCanvas, const std::vector<Clip>& clips,
                 const ColourAt& colourAt) {
  const Box area = transformedBounds(shape.bounds(), toCanvas);
  // The shape's bounds are rounded outwards to whole pixels and cut to the image, which keeps at()
  // in range.
  const int x0 = std::max(0, static_cast<int>(std::floor(area.x0)));
  const int y0 = std::max(0, static_cast<int>(std::floor(area.y0)));
  const int x1 = std::min(image.width, static_cast<int>(std::ceil(area.x1)));
  const int y1 = std::min(image.height, static_cast<int>(std::ceil(area.y1)));
  const Affine toLocal = toCanvas.inverse();
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Point p{x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples};
          bool inside = shape.contains(toLocal.apply(p));
          for (std::size_t c = 0; inside && c < clips.size(); ++c)
            inside = clips[c].box.contains(clips[c].canvasToLocal.apply(p));
          // Adds 1 for each sample inside the shape and all clips; 8 hits of 16 give coverage 0.5.
          hits += inside;
        }
      if (!hits) continue;
      // The colour is taken once, at the centre, even when only the pixel's edge is covered.
      const Point centre{x + 0.5, y + 0.5};
      blend(image.at(x, y), colourAt(centre, toLocal.apply(centre)),
            static_cast<double>(hits) / (kSamples * kSamples));
    }
}

void paintGradient(Image& image, const Affine& toCanvas, const std::vector<Clip>& clips, Point a, Point b,
                   Rgba from, Rgba to) {
  const Affine toLocal = toCanvas.inverse();
  const double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
  auto mix = [](std::uint8_t p, std::uint8_t q, double t) {
    return static_cast<std::uint8_t>(std::lround(p + (q - p) * t));
  };
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Point p{x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples};
          bool inside = true;
          for (std::size_t c = 0; inside && c < clips.size(); ++c)
            inside = clips[c].box.contains(clips[c].canvasToLocal.apply(p));
          hits += inside;
        }
      if (!hits) continue;
      const Point p = toLocal.apply({x + 0.5, y + 0.5});
      // Projects the pixel centre onto a-b: from (0, 0) to (10, 0), x = 2.5 gives t = 0.25. When
      // the two points coincide, the whole area gets `from`.
      const double t = len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0, 1.0) : 0;
      const Rgba colour{mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t),
                        mix(from.a, to.a, t)};
      blend(image.at(x, y), colour, static_cast<double>(hits) / (kSamples * kSamples));
    }
}

// Takes no transform or clips, so 'fill' covers the whole picture even while a clip is set.
void paintAll(Image& image, Rgba colour) {
  for (Rgba& p : image.pixels) blend(p, colour, 1);
}

}  // namespace omok::art
