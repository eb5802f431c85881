/*
 * Translates between Qt's rectangles and the host's box placement, which chooses the spot. Sizes
 * passed in are whole frames, so the point returned is the frame's corner.
 */
#include "ui/dialogs/DialogPlacement.h"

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
  // QRect's right() is left + width - 1, but the subtraction cancels that: edges 109 and 105 give
  // 4.
  return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
          frame.bottom() - inside.bottom()};
}

QPoint dialogPosition(QSize frame, QRect owner, QRect ownerClient, const std::vector<QRect>& keepClear,
                      QRect desktop) {
  std::vector<PixelRect> keep;
  for (const QRect& r : keepClear) keep.push_back(pixelRect(r));
  // An invalid desktop is passed as an empty rectangle, not with its odd numbers.
  const PixelRect at = boxPlace(frame.width(), frame.height(), pixelRect(owner), pixelRect(ownerClient), keep,
                                desktop.isValid() ? pixelRect(desktop) : PixelRect{});
  return {at.left, at.top};
}

}  // namespace omok
