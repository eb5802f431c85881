#include "host/WindowPlace.h"

#include <algorithm>

namespace omok {

namespace {

// `at` moved into [low, low + room - size], the low end winning when `size` exceeds `room`.
int keptIn(int at, int size, int low, int room) {
  return std::max(low, std::min(at, low + room - size));
}

}  // namespace

DesktopArea windowFrame(DesktopArea client, bool placed, int frameWidth, int frameHeight,
                        DesktopArea desktop) {
  const DesktopArea around = placed ? client : desktop;
  DesktopArea frame{around.left + (around.width - frameWidth) / 2,
                    around.top + (around.height - frameHeight) / 2, frameWidth, frameHeight};
  if (desktop.width <= 0 || desktop.height <= 0) return frame;
  frame.left = keptIn(frame.left, frameWidth, desktop.left, desktop.width);
  frame.top = keptIn(frame.top, frameHeight, desktop.top, desktop.height);
  return frame;
}

}  // namespace omok
