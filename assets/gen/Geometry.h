#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace omok::art {

struct Point {
  double x = 0, y = 0;
};

// An axis-aligned rectangle [x0, x1) by [y0, y1).
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool contains(Point p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
};

// x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }

  // This transform applied after `inner`.
  Affine after(const Affine& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,     a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
  }

  Affine inverse() const {
    const double det = a * d - b * c;
    return {d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
  }

  static Affine translate(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
  static Affine scale(double s) { return {s, 0, 0, s, 0, 0}; }
  // Clockwise on screen, since y grows downwards.
  static Affine rotate(double degrees) {
    const double r = degrees * std::numbers::pi / 180, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
};

// The box that holds `box` once transformed.
inline Box transformedBounds(const Box& box, const Affine& t) {
  const Point corners[] = {{box.x0, box.y0}, {box.x1, box.y0}, {box.x0, box.y1}, {box.x1, box.y1}};
  Box out{1e300, 1e300, -1e300, -1e300};
  for (Point c : corners) {
    Point p = t.apply(c);
    out = {std::min(out.x0, p.x), std::min(out.y0, p.y), std::max(out.x1, p.x), std::max(out.y1, p.y)};
  }
  return out;
}

}  // namespace omok::art
