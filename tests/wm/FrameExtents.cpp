/*
 * Reads the four frame widths a window manager has set as a property on an X window, over an X
 * connection opened and closed within the one call.
 */
#include "FrameExtents.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace omok {

std::optional<FrameExtents> frameExtents(unsigned long window) {
  Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom extents = XInternAtom(x, "_NET_FRAME_EXTENTS", False);
  std::optional<FrameExtents> found;
  if (XGetWindowProperty(x, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count == 4) {
      // Xlib hands back format 32 items as an array of long, 8 bytes each on 64-bit Linux, in the
      // order left, right, top, bottom.
      const auto* v = reinterpret_cast<const unsigned long*>(data);
      found = FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                           static_cast<int>(v[3])};
    }
    XFree(data);
  }
  XCloseDisplay(x);
  return found;
}

}  // namespace omok
