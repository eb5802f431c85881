#pragma once

namespace omok {

// A rectangle on the desktop in whole pixels.
struct DesktopArea {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const DesktopArea&, const DesktopArea&) = default;
};

// Where a window's whole frame (`frameWidth` by `frameHeight`, menu bar and decoration included)
// goes: centred where the rules put its client area (`client`), or on the desktop when they give
// it no place, and then moved as little as needed to lie wholly on `desktop`. A frame larger
// than the desktop keeps its top left corner on it, so its title bar shows. Returns the frame.
DesktopArea windowFrame(DesktopArea client, bool placed, int frameWidth, int frameHeight,
                        DesktopArea desktop);

}  // namespace omok
