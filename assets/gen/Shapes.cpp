/*
 * Decides which points belong to a geometric region, and generates vertex lists for curves and
 * stars. Each region pairs a point test with a box that encloses it; callers get it as a Shape
 * pointer from a make function, so the concrete classes stay local. Ring and drop combine ellipses
 * and a polygon instead of repeating their tests. The lists from arcs, spirals and stars are plain
 * points, ready to be handed to a polygon or a stroke. A shape does not change after construction,
 * so its tests can run in any order.
 */
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace omok::art {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

class RectShape : public Shape {
 public:
  explicit RectShape(Box box) : box_(box) {}
  bool contains(Point p) const override { return box_.contains(p); }
  Box bounds() const override { return box_; }

 private:
  Box box_;
};

class EllipseShape : public Shape {
 public:
  EllipseShape(double cx, double cy, double rx, double ry) : cx_(cx), cy_(cy), rx_(rx), ry_(ry) {}
  bool contains(Point p) const override {
    const double dx = (p.x - cx_) / rx_, dy = (p.y - cy_) / ry_;
    return dx * dx + dy * dy <= 1;
  }
  Box bounds() const override { return {cx_ - rx_, cy_ - ry_, cx_ + rx_, cy_ + ry_}; }

 private:
  double cx_, cy_, rx_, ry_;
};

class RingShape : public Shape {
 public:
  // A radius of 10 with width 4 gives an outer ellipse of 12 and an inner one of 8. When half the
  // width reaches the centre there is no hole: `hollow_` turns the inner test off, and the tiny
  // floor keeps the inner radii positive, as EllipseShape divides by them.
  RingShape(double cx, double cy, double rx, double ry, double width)
      : outer_(cx, cy, rx + width / 2, ry + width / 2),
        inner_(cx, cy, std::max(rx - width / 2, 1e-6), std::max(ry - width / 2, 1e-6)),
        hollow_(rx > width / 2 && ry > width / 2) {}
  bool contains(Point p) const override { return outer_.contains(p) && !(hollow_ && inner_.contains(p)); }
  Box bounds() const override { return outer_.bounds(); }

 private:
  EllipseShape outer_, inner_;
  bool hollow_;
};

class PolygonShape : public Shape {
 public:
  explicit PolygonShape(std::vector<Point> points) : points_(std::move(points)) {}
  // Counts the edges crossed by a ray going right from p; an odd count means inside. Comparing
  // with > at both ends counts a shared vertex once and skips horizontal edges, so the division by
  // b.y - a.y never meets zero.
  bool contains(Point p) const override {
    bool inside = false;
    for (std::size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
      const Point a = points_[i], b = points_[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  }
  // Needs at least one point, since the box grows from the first.
  Box bounds() const override {
    Box box{points_[0].x, points_[0].y, points_[0].x, points_[0].y};
    for (Point p : points_)
      box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    return box;
  }

 private:
  std::vector<Point> points_;
};

class StrokeShape : public Shape {
 public:
  // Expects one width for each point. A lone point is doubled because the test walks segments and
  // would otherwise find none.
  StrokeShape(std::vector<Point> points, std::vector<double> widths)
      : points_(std::move(points)), widths_(std::move(widths)) {
    if (points_.size() == 1) {  // a dot
      points_.push_back(points_[0]);
      widths_.push_back(widths_[0]);
    }
  }
  // Finds the nearest point of each segment and compares the distance with half the width there.
  // From (0,0) to (10,0) with widths 2 and 4, the point (5,1.4) gives t = 0.5 and half = 1.5, so
  // it is inside.
  bool contains(Point p) const override {
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
      const Point a = points_[i], b = points_[i + 1];
      const double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
      // Clamping t to the segment's ends makes the round caps and joints. Coincident points have
      // no direction, so t stays 0 and the segment is a disc.
      const double t = len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0, 1.0) : 0;
      const double dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
      const double half = (widths_[i] + t * (widths_[i + 1] - widths_[i])) / 2;
      if (dx * dx + dy * dy <= half * half) return true;
    }
    return false;
  }
  // Pads by the widest half width everywhere, so the box may be larger than the stroke but never
  // cuts it.
  Box bounds() const override {
    double pad = 0;
    for (double w : widths_) pad = std::max(pad, w / 2);
    Box box = PolygonShape(points_).bounds();
    return {box.x0 - pad, box.y0 - pad, box.x1 + pad, box.y1 + pad};
  }

 private:
  std::vector<Point> points_;
  std::vector<double> widths_;
};

// The two sides of the drop run from the tip to where they touch the circle.
std::vector<Point> dropCone(double cx, double cy, double r, double tip) {
  // The sides are tangents: with r = 3 and tip = 5 they touch the circle 2.4 to either side and
  // 1.8 above the centre. A tip no higher than r caps the cosine at 1, which flattens the cone to
  // nothing and leaves a plain circle.
  const double cosA = std::min(r / tip, 1.0), sinA = std::sqrt(1 - cosA * cosA);
  return {{cx, cy - tip}, {cx + r * sinA, cy - r * cosA}, {cx, cy}, {cx - r * sinA, cy - r * cosA}};
}

class DropShape : public Shape {
 public:
  DropShape(double cx, double cy, double r, double tip)
      : circle_(cx, cy, r, r),
        cone_(dropCone(cx, cy, r, tip)),
        box_{cx - r, cy - std::max(tip, r), cx + r, cy + r} {}
  bool contains(Point p) const override { return circle_.contains(p) || cone_.contains(p); }
  Box bounds() const override { return box_; }

 private:
  EllipseShape circle_;
  PolygonShape cone_;
  Box box_;
};

class RoundedRectShape : public Shape {
 public:
  // The radius is capped at half the shorter side, so 8 on a 20 by 10 box becomes 5 and opposite
  // corners never overlap.
  RoundedRectShape(Box box, double r)
      : box_(box), r_(std::clamp(r, 0.0, std::min(box.x1 - box.x0, box.y1 - box.y0) / 2)) {}
  bool contains(Point p) const override {
    if (!box_.contains(p)) return false;
    // Distance past the inner rectangle that the corner circles are centred on.
    const double dx = std::max({box_.x0 + r_ - p.x, p.x - (box_.x1 - r_), 0.0});
    const double dy = std::max({box_.y0 + r_ - p.y, p.y - (box_.y1 - r_), 0.0});
    // Beside the straight edges one distance is 0 and the other at most r, so only corners are
    // cut. In a box from (0,0) to (20,10) with r = 4, (1,1) gives 9 + 9 > 16 and is outside, while
    // (2,1) gives 4 + 9 and is inside.
    return dx * dx + dy * dy <= r_ * r_;
  }
  Box bounds() const override { return box_; }

 private:
  Box box_;
  double r_;
};

}  // namespace

std::unique_ptr<Shape> makeRoundedRect(double x, double y, double w, double h, double r) {
  return std::make_unique<RoundedRectShape>(Box{x, y, x + w, y + h}, r);
}

std::unique_ptr<Shape> makeRect(double x, double y, double w, double h) {
  return std::make_unique<RectShape>(Box{x, y, x + w, y + h});
}
std::unique_ptr<Shape> makeEllipse(double cx, double cy, double rx, double ry) {
  return std::make_unique<EllipseShape>(cx, cy, rx, ry);
}
std::unique_ptr<Shape> makeRing(double cx, double cy, double rx, double ry, double width) {
  return std::make_unique<RingShape>(cx, cy, rx, ry, width);
}
std::unique_ptr<Shape> makePolygon(std::vector<Point> points) {
  return std::make_unique<PolygonShape>(std::move(points));
}
std::unique_ptr<Shape> makeStroke(std::vector<Point> points, std::vector<double> widths) {
  return std::make_unique<StrokeShape>(std::move(points), std::move(widths));
}
std::unique_ptr<Shape> makeDrop(double cx, double cy, double r, double tip) {
  return std::make_unique<DropShape>(cx, cy, r, tip);
}

// Steps span at most 4 degrees, and there are at least 4 of them. Both ends are included: 90
// degrees make 23 steps and 24 points. A `to` below `from` runs the other way round.
std::vector<Point> arcPoints(double cx, double cy, double rx, double ry, double from, double to) {
  const int steps = std::max(4, static_cast<int>(std::ceil(std::abs(to - from) / 4)));
  std::vector<Point> points;
  for (int i = 0; i <= steps; ++i) {
    const double a = (from + (to - from) * i / steps) * kDegree;
    points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return points;
}

// One fraction t drives angle and radius together, so the radius reaches r1 exactly as the angle
// reaches `to`.
std::vector<Point> spiralPoints(double cx, double cy, double r0, double r1, double from, double to) {
  const int steps = std::max(4, static_cast<int>(std::ceil(std::abs(to - from) / 4)));
  std::vector<Point> points;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps, a = (from + (to - from) * t) * kDegree;
    const double r = r0 + (r1 - r0) * t;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return points;
}

// Outer and inner vertices alternate, 180 / points degrees apart, so 5 points give 10 vertices
// every 36 degrees. The first outer one points straight up when `turn` is 0.
std::vector<Point> starPoints(double cx, double cy, double outer, double inner, int points, double turn) {
  std::vector<Point> out;
  for (int i = 0; i < 2 * points; ++i) {
    const double a = (-90 + turn + 180.0 * i / points) * kDegree, r = i % 2 ? inner : outer;
    out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return out;
}

}  // namespace omok::art
