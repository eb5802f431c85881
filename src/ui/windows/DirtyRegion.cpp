#include "ui/windows/DirtyRegion.h"

#include "ui/windows/Drawing.h"

namespace omok {

namespace {

QRect opRect(const DrawOp& op, QSize size) {
  if (op.kind == DrawOp::Kind::Clear) return QRect(QPoint(0, 0), size);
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

bool DirtyRegion::sameLook(const Look& a, const Look& b) {
  const Control& x = a.control;
  const Control& y = b.control;
  return a.extent == b.extent && a.pressed == b.pressed && x.kind == y.kind && x.left == y.left &&
         x.top == y.top && x.width == y.width && x.height == y.height && x.picture == y.picture &&
         x.text == y.text && x.foreground == y.foreground && x.background == y.background &&
         x.transparent == y.transparent && x.autoSize == y.autoSize && x.wordWrap == y.wordWrap &&
         x.stretch == y.stretch && x.border == y.border && x.align == y.align && x.font == y.font &&
         x.visible == y.visible && x.enabled == y.enabled;
}

QRegion DirtyRegion::changes(const std::deque<Control>& controls, const std::vector<DrawOp>& surface,
                             QSize size, Color background, const std::string& pressed,
                             PictureCache& pictures) {
  std::vector<Look> looks;
  looks.reserve(controls.size());
  for (const Control& c : controls) {
    Look look{
        .control = c, .extent = controlExtent(c, pictures), .pressed = !pressed.empty() && c.name == pressed};
    // Handlers and tips are not compared; copies of them are not wanted either.
    look.control.onClick = nullptr;
    look.control.tooltip.clear();
    looks.push_back(std::move(look));
  }
  const QRegion whole(QRect(QPoint(0, 0), size));
  const bool surfaceKept = surface.size() >= ops_ && (ops_ == 0 || sameDrawOp(surface[ops_ - 1], lastOp_));
  QRegion dirty;
  if (!known_ || size != size_ || !(background == background_) || looks.size() != looks_.size() ||
      !surfaceKept) {
    dirty = whole;
  } else {
    for (std::size_t i = ops_; i < surface.size(); ++i) dirty |= opRect(surface[i], size);
    for (std::size_t i = 0; i < looks.size(); ++i) {
      if (sameLook(looks[i], looks_[i])) continue;
      const bool wasShown = looks_[i].control.visible, isShown = looks[i].control.visible;
      if (wasShown) dirty |= looks_[i].extent;
      if (isShown) dirty |= looks[i].extent;
    }
  }
  known_ = true;
  size_ = size;
  background_ = background;
  looks_ = std::move(looks);
  ops_ = surface.size();
  if (!surface.empty()) lastOp_ = surface.back();
  return dirty & whole;
}

}  // namespace omok
