#pragma once

#include <QImage>
#include <QMargins>
#include <QWidget>
#include <string>
#include <vector>

#include "host/Delivery.h"
#include "host/Screen.h"
#include "ui/windows/DirtyRegion.h"
#include "ui/windows/Drawing.h"
#include "ui/windows/WindowEvents.h"

class QMenuBar;
class QMenu;
class QVBoxLayout;

namespace omok {

class FormWindow;

// The client area: draws the screen's state and takes its mouse events.
class FormCanvas final : public QWidget {
 public:
  explicit FormCanvas(FormWindow& window);
  int paintCount() const { return paints_; }
  // Asks for the parts whose look changed since the last request to be drawn again.
  void updateChanged();
  // The button held down under the mouse, if any.
  const std::string& pressed() const { return pressed_; }
  // The area the last paint drew.
  const QRegion& lastPainted() const { return lastPainted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void paintState(QPainter& p, const QRegion& area);
  // Where the screen's look differs from the one last looked at; remembers the look. Only
  // while a screen is attached.
  QRegion changedSinceLastLook();
  FormWindow& window_;
  SurfaceImage surface_;
  DirtyRegion dirty_;
  QRegion lastPainted_;
  std::string pressed_;  // a button held down under the mouse
  int paints_ = 0;
};

// One top-level window showing one screen. It holds no game state: everything it draws comes
// from the screen, and every event it gets goes to the screen through the host.
class FormWindow final : public QWidget {
 public:
  FormWindow(Screen& screen, WindowEvents& host);

  Screen* screen() const { return screen_; }
  WindowEvents& host() const { return host_; }
  FormCanvas* canvas() const { return canvas_; }
  QMenuBar* menuBar() const { return menuBar_; }

  // Follows the screen's window: title, frame, size, place, cursor and menus.
  void syncWindow();
  void showScreen();
  // The screen is gone: the window draws nothing more and forwards nothing.
  void detach();

  // The desktop key code of a key, 0 when it has none.
  static int keyCode(const QKeyEvent& event);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Hands a player's event to whoever the delivery rule names.
  void forward(const Input& input);
  void applyFlags();
  void place(const WindowLook& w);
  bool marginsChanged() const;
  void buildMenus();
  void addMenuItems(QWidget* into, const std::vector<MenuItem>& items);

  Screen* screen_;
  WindowEvents& host_;
  QVBoxLayout* layout_;
  QMenuBar* menuBar_;
  FormCanvas* canvas_;
  bool shownOnce_ = false;
  QMargins placedMargins_;
  WindowLook applied_;
  bool flagsApplied_ = false;
  std::vector<MenuItem> menusApplied_;
};

}  // namespace omok
