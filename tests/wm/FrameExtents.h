#pragma once

#include <optional>

namespace omok {

struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// The window manager's frame around an X window, as it tells it on the window
// (_NET_FRAME_EXTENTS); nothing before it has framed it. Asked of the X server each time, on a
// connection of its own: Qt keeps what it read first. Apart from the Qt code, as Xlib's macros
// clash with Qt's names.
std::optional<FrameExtents> frameExtents(unsigned long window);

}  // namespace omok
