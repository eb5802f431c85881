#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>
#include <deque>
#include <string>
#include <vector>

#include "host/Control.h"
#include "host/SurfaceProgress.h"
#include "ui/windows/Pictures.h"

namespace omok {

// Where a control's drawing may reach: its box, and for a bare picture at its own size, the
// picture too, which may spill over the box.
QRect controlExtent(const Control& c, PictureCache& pictures);

// What a canvas last asked to have drawn, so that after an event only the parts whose look
// changed are drawn again instead of the whole client area.
class DirtyRegion {
 public:
  // The area that differs between what was last seen and the state now; remembers the state.
  QRegion changes(const std::deque<Control>& controls, const DrawingList& surface, QSize size,
                  Color background, const std::string& pressed, PictureCache& pictures);
  // Everything is to be drawn again (a full repaint, a detached screen).
  void forget() { known_ = false; }

 private:
  // How a control was drawn: its look, where the drawing reached, and whether it was held down.
  struct Look {
    Control control;
    QRect extent;
    bool pressed = false;
    friend bool operator==(const Look&, const Look&) = default;
  };

  bool known_ = false;
  QSize size_;
  Color background_;
  std::vector<Look> looks_;
  SurfaceProgress surface_;
};

}  // namespace omok
