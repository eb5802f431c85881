/*
 * Finds what a canvas must redraw by comparing each control's look, index by index, with the one
 * kept from the previous call, and adding the surface operations appended since. Each call
 * replaces the kept state, so a caller that drops the result will not be told of those changes
 * again.
 */
#include "ui/windows/DirtyRegion.h"

#include "ui/windows/Drawing.h"

namespace omok {

namespace {

// Rounds outwards to whole pixels: x 10.4 with width 5.2 covers 10 to 16.
QRect opRect(const DrawOp& op) {
  return QRectF(op.x, op.y, op.width, op.height).toAlignedRect();
}

}  // namespace

QRect controlExtent(const Control& c, PictureCache& pictures) {
  QRect r = controlBox(c).toAlignedRect();
  if (c.kind == ControlKind::Picture && !c.stretch && c.transparent && !c.border && !c.picture.empty()) {
    const QSize own = pictures.get(c.picture).size();
    r |= QRectF(c.left, c.top, own.width(), own.height()).toAlignedRect();
  }
  // Antialiased text and lines may touch the pixel beyond the box.
  return r.adjusted(-1, -1, 1, 1);
}

QRegion DirtyRegion::changes(const std::deque<Control>& controls, const DrawingList& surface, QSize size,
                             Color background, const std::string& pressed, PictureCache& pictures) {
  std::vector<Look> looks;
  looks.reserve(controls.size());
  for (const Control& c : controls) {
    // A hidden control's extent is never drawn: its picture is not read before it shows.
    Look look{.control = c,
              .extent = c.visible ? controlExtent(c, pictures) : QRect(),
              .pressed = !pressed.empty() && c.name == pressed};
    // A tip is not drawn on the window.
    look.control.tooltip.clear();
    looks.push_back(std::move(look));
  }
  const QRegion whole(QRect(QPoint(0, 0), size));
  const bool surfaceKept = surface_.follows(surface);
  QRegion dirty;
  // Matching by index and reading only the surface's tail need an equal control count and a
  // surface that continues the one last seen.
  if (!known_ || size != size_ || !(background == background_) || looks.size() != looks_.size() ||
      !surfaceKept) {
    dirty = whole;
  } else {
    for (std::size_t i = surface_.taken(); i < surface.size(); ++i) dirty |= opRect(surface[i]);
    for (std::size_t i = 0; i < looks.size(); ++i) {
      if (looks[i] == looks_[i]) continue;
      const bool wasShown = looks_[i].control.visible, isShown = looks[i].control.visible;
      // A moved control dirties both places: the old extent to uncover what lay beneath, the new
      // one to draw it.
      if (wasShown) dirty |= looks_[i].extent;
      if (isShown) dirty |= looks[i].extent;
    }
  }
  known_ = true;
  size_ = size;
  background_ = background;
  looks_ = std::move(looks);
  surface_.took(surface);
  // Extents can reach past the window, so the result is cut to it.
  return dirty & whole;
}

}  // namespace omok
