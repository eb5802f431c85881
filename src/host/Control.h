#pragma once

#include <string>
#include <vector>

#include "host/Types.h"

namespace omok {

enum class ControlKind {
  Picture,  // shows a picture file; at its own size unless stretch
  Label,    // text
  Button,   // push button, optionally with a picture above its caption
  TextBox,  // small read-only text box
  Bar,      // borderless filled rectangle
};

enum class Align { Left, Center };

// Fonts are sized in points at 96 dpi.
inline constexpr double kPixelsPerPoint = 4.0 / 3.0;

struct Font {
  std::string family = "굴림";
  double pointSize = 9;
  bool bold = false;
  friend bool operator==(const Font&, const Font&) = default;
};

// Everything a view needs to draw one control, and nothing else: what a click does is the
// screen's (Screen::addControl), so two equal looks draw the same. Geometry in pixels from the top
// left of the client area; fractional positions are kept unrounded.
struct Control {
  std::string name{};  // as the game names it: "dasi(4)", "g(6)", "timelb"
  ControlKind kind = ControlKind::Label;
  double left = 0, top = 0, width = 0, height = 0;
  std::string picture{};  // file name as set; empty for none
  std::string text{};     // caption of a label or button, text of a text box
  std::string tooltip{};
  Color foreground{0, 0, 0};
  Color background{255, 255, 255};
  bool transparent = false;  // label without background
  bool autoSize = false;     // label grows to fit its text
  bool wordWrap = false;
  bool stretch = false;  // picture stretched to the box
  bool border = false;
  Align align = Align::Left;
  Font font{};
  bool visible = true;
  bool enabled = true;
  bool clickable = true;  // false: clicks fall through to the window background
  bool inSight = false;   // a box opened over the screen keeps clear of it
  friend bool operator==(const Control&, const Control&) = default;
};

struct MenuItem {
  std::string name{};     // the game's name of the item, used by `menu NAME`
  std::string caption{};  // what the menu bar shows
  std::vector<MenuItem> children;
  friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

// What a screen has drawn on its persistent surface, oldest first.
struct DrawOp {
  enum class Kind { FillRect, Blit } kind = Kind::FillRect;
  double x = 0, y = 0, width = 0, height = 0;  // destination
  Color color{};                               // FillRect
  std::string picture{};                       // Blit: source picture file
  double srcX = 0, srcY = 0;                   // Blit: source corner (size = width, height)
  friend bool operator==(const DrawOp&, const DrawOp&) = default;
};

// How a screen's window looks and where it stands on the desktop.
struct WindowLook {
  std::string title{};
  int width = 0, height = 0;  // client area
  bool frameless = false;
  bool closeBox = false;  // window manager close button
  bool taskbar = true;    // listed in the desktop's task bar
  Color background{0, 0, 0};
  int left = 0, top = 0;
  bool placed = true;    // false: the rules leave the window where the platform puts a new one
  std::string cursor{};  // custom mouse pointer picture, empty for the default pointer
  friend bool operator==(const WindowLook&, const WindowLook&) = default;
};

}  // namespace omok
