#pragma once

#include <memory>
#include <vector>

#include "Geometry.h"

namespace omok::art {

// A filled region in its own coordinates. Angles are degrees, 0 pointing right and growing
// clockwise on screen (90 points down).
class Shape {
 public:
  virtual ~Shape() = default;
  virtual bool contains(Point p) const = 0;
  virtual Box bounds() const = 0;
};

std::unique_ptr<Shape> makeRect(double x, double y, double w, double h);
std::unique_ptr<Shape> makeEllipse(double cx, double cy, double rx, double ry);
// The band of width `width` centred on the ellipse's outline.
std::unique_ptr<Shape> makeRing(double cx, double cy, double rx, double ry, double width);
// Even-odd fill of a closed polygon.
std::unique_ptr<Shape> makePolygon(std::vector<Point> points);
// A round-capped stroke along a polyline whose width changes linearly from point to point.
std::unique_ptr<Shape> makeStroke(std::vector<Point> points, std::vector<double> widths);
// A circle of radius r drawn out upwards to a point `tip` above its centre.
std::unique_ptr<Shape> makeDrop(double cx, double cy, double r, double tip);
// A rectangle whose corners are quarter circles of radius r.
std::unique_ptr<Shape> makeRoundedRect(double x, double y, double w, double h, double r);

// Points along an elliptic arc, or a spiral whose radius grows linearly from r0 to r1.
std::vector<Point> arcPoints(double cx, double cy, double rx, double ry, double from, double to);
std::vector<Point> spiralPoints(double cx, double cy, double r0, double r1, double from, double to);
std::vector<Point> starPoints(double cx, double cy, double outer, double inner, int points, double turn);

}  // namespace omok::art
