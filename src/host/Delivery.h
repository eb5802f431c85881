#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/Control.h"
#include "host/HitTest.h"
#include "host/Screen.h"

namespace omok {

// A player's event as a host meets it, before the rules say who receives it.
struct Input {
  enum class Kind {
    Press,         // a mouse button pressed at (x, y) of the client area
    ControlClick,  // a control clicked by its name (a script names it)
    Background,    // the client area's background clicked (a script)
    KeyDown,
    KeyUp,
    Menu,          // a menu item chosen by its name
    CloseBox,      // the frame's close box
    DesktopClose,  // the desktop closes the window (a window manager's close, Alt+F4)
  };
  Kind kind = Kind::Press;
  double x = 0, y = 0;
  bool mainButton = true;  // Press: the main (left) button
  std::string name{};      // ControlClick, Menu
  int code = 0;            // KeyDown, KeyUp: the desktop key code, 0 for a key without one
};

// Who receives an event, and as what.
struct Delivery {
  enum class To { Nobody, Control, Background, KeyDown, KeyUp, Menu, CloseBox, DesktopClose };
  To to = To::Nobody;
  std::string name{};  // Control, Menu
  int code = 0;        // KeyDown, KeyUp
  explicit operator bool() const { return to != To::Nobody; }
  friend bool operator==(const Delivery&, const Delivery&) = default;
};

// The one rule every host follows: an event reaches only a shown screen; a press goes to the
// topmost visible control that takes clicks there, or to the background; only the main button
// clicks a control, and a disabled control swallows the click; a control that takes no clicks
// lets a click by name through to the background; a key without a code is no press; the close
// box works only on a window that has one, and the desktop's close of such a window is its close
// box. `box` says where a control lies (an auto-sized label is as big as its text).
Delivery receiverOf(const Screen* screen, bool shown, const Input& input,
                    const std::function<HitBox(const Control&)>& box = boxOf);

// Runs the screen's handler for what `receiverOf` said.
void deliver(Screen& screen, const Delivery& delivery);

// The button a delivery clicks, drawn pressed while the player holds it down; empty for any
// other delivery.
std::string pressedButton(const Screen& screen, const Delivery& delivery);

// Whether a menu item of that name lies anywhere in `items`, submenus included.
bool hasMenuItem(const std::vector<MenuItem>& items, const std::string& name);

}  // namespace omok
