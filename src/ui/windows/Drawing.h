#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <string>
#include <vector>

#include "host/Control.h"
#include "host/HitTest.h"
#include "host/Screen.h"
#include "host/SurfaceProgress.h"
#include "ui/windows/Pictures.h"

namespace omok {

inline QColor toQColor(Color c) {
  return QColor(c.r, c.g, c.b);
}

// The game's text for display: CR, LF and CR LF each break the line.
QString displayText(const std::string& text);

// Where a control lies in the client area; an auto-sized label takes the size of its text.
QRectF controlBox(const Control& c);

void drawControl(QPainter& p, const Control& c, PictureCache& pictures, bool pressed = false);

// The topmost visible control at `point` that takes clicks, or null: the host's hit test on the
// boxes as drawn.
const Control* controlAt(const Screen& screen, QPointF point);
// Where a control takes clicks, an auto-sized label as big as its text in the installed fonts.
HitBox labelHitBox(const Control& c);

// Pixel art scaled by a whole factor keeps its hard edges; any other factor is smoothed, as
// nearest-neighbour would make rows and columns of uneven width.
void setPictureScaling(QPainter& p, qreal scale);

// The screen's state over `area`: its persistent drawing from `back`, then its visible controls.
void paintScreen(QPainter& p, const Screen& screen, const QImage& back, const QRegion& area,
                 PictureCache& pictures, const std::string& pressed);

// The whole client area drawn from scratch from the screen's state, as a full paint draws it,
// in `format` at `scale` pixels to a point.
QImage drawScreen(const Screen& screen, QSize size, qreal scale, QImage::Format format,
                  PictureCache& pictures, const std::string& pressed = {});

// A screen's persistent drawing, replayed into an image as its list of operations grows. The
// image has the screen's pixels (`scale` of them to a point), so that it is drawn unscaled.
class SurfaceImage {
 public:
  const QImage& update(const DrawingList& ops, QSize size, qreal scale, Color background,
                       PictureCache& pictures);

 private:
  void apply(QPainter& p, const DrawOp& op, PictureCache& pictures);
  QImage image_;
  Color background_;
  qreal scale_ = 1;
  SurfaceProgress replayed_;
};

}  // namespace omok
