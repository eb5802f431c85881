/*
 * Keeps a screen's controls, click handlers and timers, and gives access to them by name.
 * addControl and addTimer fill the collections, and click looks its handler up by the control's
 * name. query and set ask the variable table first, and only then split the name at its last dot
 * to reach an object's property. set covers fewer control properties than query, and no timers.
 */
#include "host/Screen.h"

#include <utility>

#include "host/Query.h"

namespace omok {

Control* Screen::findControl(std::string_view name) {
  // Where two controls share a name, the one added first is found.
  for (Control& c : controls)
    if (c.name == name) return &c;
  return nullptr;
}

const Control* Screen::findControl(std::string_view name) const {
  for (const Control& c : controls)
    if (c.name == name) return &c;
  return nullptr;
}

const Timer* Screen::findTimer(std::string_view name) const {
  for (const Timer* t : timerList_)
    if (t->name() == name) return t;
  return nullptr;
}

void Screen::click(std::string_view control) {
  const auto it = clickHandlers_.find(control);
  // A name without a handler is ignored. Whether the control is visible and enabled is not tested
  // here; that is the host's part.
  if (it != clickHandlers_.end()) it->second();
}

bool Screen::reactsToClick(std::string_view control) const {
  return clickHandlers_.find(control) != clickHandlers_.end();
}

Control& Screen::addControl(Control c, std::function<void()> onClick) {
  // This must come before the move below, which may empty c.name. emplace keeps an existing entry,
  // so a second control of the same name does not replace the first one's handler.
  if (onClick) clickHandlers_.emplace(c.name, std::move(onClick));
  controls.push_back(std::move(c));
  return controls.back();
}

Timer& Screen::addTimer(std::string name, int intervalMs, bool enabled, std::function<void()> onTick) {
  // Each timer has its own allocation, so the pointers in timerList_ and the returned reference
  // stay valid when the vectors grow.
  ownedTimers_.push_back(std::make_unique<Timer>(std::move(name), intervalMs, enabled, std::move(onTick)));
  timerList_.push_back(ownedTimers_.back().get());
  return *ownedTimers_.back();
}

void Screen::centreWindow() {
  // A window larger than the desktop gets a negative position: 800 less 1000, halved, is -100.
  window.left = (host().desktopWidth() - window.width) / 2;
  window.top = (host().desktopHeight() - window.height) / 2;
}

namespace {

// "dasi(4).enabled" -> {"dasi(4)", "enabled"}: the property follows the last dot.
std::pair<std::string_view, std::string_view> splitProperty(std::string_view name) {
  std::size_t dot = name.rfind('.');
  // Without a dot the property is empty and matches none of the names that query and set compare
  // it with.
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// Picks which of a control's two colours the "color" property reports.
bool colorIsBackground(const Control& c) {
  return c.kind == ControlKind::Bar || c.kind == ControlKind::Button;
}

}  // namespace

std::optional<std::string> Screen::query(std::string_view name) const {
  // A variable hides a control or timer property of the same full name.
  if (std::optional<std::string> v = variables.print(name)) return v;
  auto [object, property] = splitProperty(name);
  if (const Control* c = findControl(object)) {
    if (property == "text" || property == "caption") return formatText(c->text);
    if (property == "picture") return formatPicture(c->picture);
    if (property == "tooltip") return formatText(c->tooltip);
    if (property == "enabled") return formatFlag(c->enabled);
    if (property == "visible") return formatFlag(c->visible);
    if (property == "left") return formatNumber(c->left);
    if (property == "top") return formatNumber(c->top);
    if (property == "width") return formatNumber(c->width);
    if (property == "height") return formatNumber(c->height);
    if (property == "color") return formatColor(colorIsBackground(*c) ? c->background : c->foreground);
    if (property == "fontSize") return formatNumber(c->font.pointSize);
    // The search ends here, so a control also hides a timer of its name, even for "interval".
    return std::nullopt;
  }
  if (const Timer* t = findTimer(object)) {
    if (property == "interval") return formatNumber(t->interval());
    if (property == "enabled") return formatFlag(t->enabled());
  }
  return std::nullopt;
}

bool Screen::set(std::string_view name, std::string_view value) {
  // The optional tells whether the table claims the name, the bool inside whether it took the
  // value. A refused value is therefore not tried on the controls.
  if (std::optional<bool> taken = variables.set(name, value)) return *taken;
  auto [object, property] = splitProperty(name);
  Control* c = findControl(object);
  if (c == nullptr) return false;
  if (property == "text" || property == "caption" || property == "tooltip" || property == "picture") {
    std::optional<std::string> text = parseText(value);
    // A malformed text leaves the control as it was.
    if (!text) return false;
    (property == "tooltip" ? c->tooltip : property == "picture" ? c->picture : c->text) = *text;
    return true;
  }
  if (property == "enabled" || property == "visible") {
    // Just the two forms formatFlag prints are accepted; "true" is refused.
    if (value != "0" && value != "1") return false;
    (property == "enabled" ? c->enabled : c->visible) = value == "1";
    return true;
  }
  return false;
}

}  // namespace omok
