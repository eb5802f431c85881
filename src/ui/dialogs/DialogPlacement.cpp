#include "ui/dialogs/DialogPlacement.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

namespace omok {

namespace {

// `r` moved inside `bounds` as far as it fits.
QRect keptOn(QRect r, QRect bounds) {
  if (!bounds.isValid()) return r;
  r.moveLeft(std::max(bounds.left(), std::min(r.left(), bounds.right() + 1 - r.width())));
  r.moveTop(std::max(bounds.top(), std::min(r.top(), bounds.bottom() + 1 - r.height())));
  return r;
}

QRect centredIn(QSize size, QRect area) {
  return QRect(area.left() + (area.width() - size.width()) / 2,
               area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
}

}  // namespace

QMargins frameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry(), inside = window.geometry();
  return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
          frame.bottom() - inside.bottom()};
}

QPoint dialogPosition(QSize frame, QRect owner, QRect ownerClient, const std::vector<QRect>& keepClear,
                      QRect desktop) {
  const QRect centred = keptOn(centredIn(frame, owner), desktop);
  if (keepClear.empty()) return centred.topLeft();
  QRect zone;
  for (const QRect& r : keepClear) zone |= r;
  const auto clear = [&](const QRect& r) {
    if (desktop.isValid() && !desktop.contains(r)) return false;
    return std::none_of(keepClear.begin(), keepClear.end(), [&](const QRect& k) { return r.intersects(k); });
  };
  if (clear(centred)) return centred.topLeft();

  // Over the owner's client area away from the zone, the roomiest side first.
  const QRect c = ownerClient;
  std::vector<QRect> areas = {
      QRect(QPoint(c.left(), c.top()), QPoint(c.right(), zone.top() - 1)),
      QRect(QPoint(c.left(), zone.bottom() + 1), QPoint(c.right(), c.bottom())),
      QRect(QPoint(c.left(), c.top()), QPoint(zone.left() - 1, c.bottom())),
      QRect(QPoint(zone.right() + 1, c.top()), QPoint(c.right(), c.bottom())),
  };
  std::stable_sort(areas.begin(), areas.end(), [](const QRect& a, const QRect& b) {
    return std::max(0, a.width()) * std::max(0, a.height()) >
           std::max(0, b.width()) * std::max(0, b.height());
  });
  for (const QRect& area : areas) {
    if (area.width() < frame.width() || area.height() < frame.height()) continue;
    const QRect r = centredIn(frame, area);
    if (clear(r)) return r.topLeft();
  }
  // Beside the owner.
  for (QRect r : {QRect(QPoint(owner.right() + 1, centred.top()), frame),
                  QRect(QPoint(owner.left() - frame.width(), centred.top()), frame),
                  QRect(QPoint(centred.left(), owner.bottom() + 1), frame),
                  QRect(QPoint(centred.left(), owner.top() - frame.height()), frame)}) {
    r = keptOn(r, desktop);
    if (clear(r)) return r.topLeft();
  }
  return centred.topLeft();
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
