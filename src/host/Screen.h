#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Control.h"
#include "host/DrawingList.h"
#include "host/Flow.h"
#include "host/Host.h"
#include "host/Settings.h"
#include "host/Timer.h"
#include "host/Types.h"
#include "host/Variables.h"

namespace omok {

struct ScreenContext {
  Host& host;
  Flow& flow;
  Settings settings{};
};

// One screen of the game: all of its state, what it shows included, and its event handlers.
// Handlers change that state and reach the outside world only through the host and the flow.
class Screen {
 public:
  Screen(FormId id, ScreenContext context) : id_(id), context_(context) {}
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  FormId id() const { return id_; }

  // Events. Hosts deliver an event only to a shown screen, and a click only to a control that
  // is visible and enabled.
  virtual void load() {}
  // Runs the handler bound to the control, if it has one.
  void click(std::string_view control);
  virtual void clickBackground() {}
  virtual void keyDown(int /*code*/) {}
  virtual void keyUp(int /*code*/) {}
  virtual void menu(const std::string& /*name*/) {}
  virtual void closeBox() {}
  // The desktop closed a window that offers no close box: the player wants out, unless the
  // screen says otherwise.
  virtual void desktopClose() { host().quit(); }

  // State as the scenario runner prints it: a formatted value, or nothing for an unknown query.
  // The screen's variable table first, then NAME.text/caption/picture/tooltip/enabled/visible/
  // left/top/width/height/color/fontSize for controls and NAME.interval/enabled for timers.
  std::optional<std::string> query(std::string_view name) const;
  // Sets a variable or a control's property from its printed form; false when unknown or malformed.
  bool set(std::string_view name, std::string_view value);
  // The values a settable number of the variable table takes, in words; nothing for other names.
  std::optional<std::string> takes(std::string_view name) const { return variables.takes(name); }

  WindowLook window;
  // Drawing order: later controls lie on top. Controls are only ever added, and a deque keeps
  // references to its elements valid on push_back, so screens keep plain pointers to them.
  std::deque<Control> controls;
  std::vector<MenuItem> menus;
  DrawingList surface;

  const std::vector<Timer*>& timers() const { return timerList_; }
  Control* findControl(std::string_view name);
  const Control* findControl(std::string_view name) const;
  const Timer* findTimer(std::string_view name) const;
  bool reactsToClick(std::string_view control) const;

 protected:
  Host& host() { return context_.host; }
  Flow& flow() { return context_.flow; }
  const Settings& settings() const { return context_.settings; }
  // `onClick` is what a click on the control does; none: a click does nothing.
  Control& addControl(Control c, std::function<void()> onClick = {});
  // What the runner may print and set; each screen fills it in its constructor.
  VariableTable variables;
  Timer& addTimer(std::string name, int intervalMs, bool enabled, std::function<void()> onTick);
  // Centres the window on the desktop; the remainder of the division by 2 is dropped.
  void centreWindow();

 private:
  FormId id_;
  ScreenContext context_;
  std::map<std::string, std::function<void()>, std::less<>> clickHandlers_;
  std::vector<std::unique_ptr<Timer>> ownedTimers_;
  std::vector<Timer*> timerList_;
};

}  // namespace omok
