#include "ui/dialogs/DialogPlacement.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

#include "host/BoxPlacement.h"

namespace omok {

namespace {

PixelRect pixelRect(const QRect& r) {
  return {r.left(), r.top(), r.width(), r.height()};
}

}  // namespace

QMargins frameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry(), inside = window.geometry();
  return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
          frame.bottom() - inside.bottom()};
}

QPoint dialogPosition(QSize frame, QRect owner, QRect ownerClient, const std::vector<QRect>& keepClear,
                      QRect desktop) {
  std::vector<PixelRect> keep;
  for (const QRect& r : keepClear) keep.push_back(pixelRect(r));
  const PixelRect at = boxPlace(frame.width(), frame.height(), pixelRect(owner), pixelRect(ownerClient), keep,
                                desktop.isValid() ? pixelRect(desktop) : PixelRect{});
  return {at.left, at.top};
}

HeldKeyFilter::HeldKeyFilter(QDialog& dialog) : dialog_(dialog) {
  qApp->installEventFilter(this);
}

HeldKeyFilter::~HeldKeyFilter() {
  qApp->removeEventFilter(this);
}

bool HeldKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || (widget != &dialog_ && !dialog_.isAncestorOf(widget))) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
    pressedInside_.insert(key->key());
    return false;
  }
  const bool held = !pressedInside_.contains(key->key());
  if (type == QEvent::KeyRelease && !key->isAutoRepeat()) pressedInside_.remove(key->key());
  return held;
}

}  // namespace omok
