/*
 * Handles a player's event in two steps: receiverOf only reads the screen and names the receiver
 * in a Delivery, and deliver turns that value into a call on the screen. In between, pressedButton
 * can tell from the same value which button to draw pressed. deliver repeats none of the checks,
 * so it relies on a delivery worked out for the same screen in its present state.
 */
#include "host/Delivery.h"

namespace omok {

namespace {

Delivery to(Delivery::To kind, std::string name = {}, int code = 0) {
  return {kind, std::move(name), code};
}

}  // namespace

bool hasMenuItem(const std::vector<MenuItem>& items, const std::string& name) {
  // Searches depth first and tests an item before its children, so an item that opens a submenu is
  // found by its own name too.
  for (const MenuItem& item : items)
    if (item.name == name || hasMenuItem(item.children, name)) return true;
  return false;
}

Delivery receiverOf(const Screen* screen, bool shown, const Input& input,
                    const std::function<HitBox(const Control&)>& box) {
  using To = Delivery::To;
  if (screen == nullptr || !shown) return {};
  switch (input.kind) {
    case Input::Kind::Press: {
      const Control* hit = controlAt(*screen, input.x, input.y, box);
      // This comes before the button test, so a press of any mouse button on bare background
      // counts.
      if (hit == nullptr) return to(To::Background);
      if (!input.mainButton || !hit->enabled) return {};
      return to(To::Control, hit->name);
    }
    case Input::Kind::ControlClick: {
      // Found by name, not by position: a control covered by another one can still be clicked this
      // way.
      const Control* c = screen->findControl(input.name);
      if (c == nullptr || !c->visible || !c->enabled) return {};
      if (!c->clickable) return to(To::Background);
      return to(To::Control, c->name);
    }
    case Input::Kind::Background: return to(To::Background);
    case Input::Kind::KeyDown:
      // Only the press is filtered; a release with code 0 still goes to the screen.
      if (input.code == 0) return {};
      return to(To::KeyDown, {}, input.code);
    case Input::Kind::KeyUp: return to(To::KeyUp, {}, input.code);
    case Input::Kind::Menu:
      if (!hasMenuItem(screen->menus, input.name)) return {};
      return to(To::Menu, input.name);
    case Input::Kind::CloseBox:
      if (!screen->window.closeBox) return {};
      return to(To::CloseBox);
    case Input::Kind::DesktopClose: return to(screen->window.closeBox ? To::CloseBox : To::DesktopClose);
  }
  return {};
}

std::string pressedButton(const Screen& screen, const Delivery& d) {
  if (d.to != Delivery::To::Control) return {};
  const Control* c = screen.findControl(d.name);
  // A clicked picture or label gives an empty name here, as does a control that is not found.
  return c != nullptr && c->kind == ControlKind::Button ? c->name : std::string();
}

void deliver(Screen& screen, const Delivery& d) {
  using To = Delivery::To;
  switch (d.to) {
    case To::Nobody: break;
    case To::Control: screen.click(d.name); break;
    case To::Background: screen.clickBackground(); break;
    case To::KeyDown: screen.keyDown(d.code); break;
    case To::KeyUp: screen.keyUp(d.code); break;
    case To::Menu: screen.menu(d.name); break;
    case To::CloseBox: screen.closeBox(); break;
    case To::DesktopClose: screen.desktopClose(); break;
  }
}

}  // namespace omok
