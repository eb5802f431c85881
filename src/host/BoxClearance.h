#pragma once

#include <vector>

#include "host/Screen.h"

namespace omok {

// A rectangle in pixels from the top left of a screen's client area.
struct ClientArea {
  double left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const ClientArea&, const ClientArea&) = default;
};

// What a message box opened over the screen must not hide: each visible bar that lies over picture
// cells (a strike bar along a line of five) together with the cells it touches, and each visible
// control the rules keep in sight (the cell a box tells about). Every host places its boxes
// clear of these.
std::vector<ClientArea> areasClearOfBoxes(const Screen& screen);

}  // namespace omok
