#include "web/ScreenLook.h"

#include <string_view>
#include <utility>

#include "web/Json.h"

namespace omok::web {

namespace {

void color(Json& j, Color c) {
  j.raw("[").number(c.r).raw(",").number(c.g).raw(",").number(c.b).raw("]");
}

void menus(Json& j, const std::vector<MenuItem>& items) {
  j.raw("[");
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) j.raw(",");
    j.raw("{").key("name").text(items[i].name).raw(",").key("caption").text(items[i].caption);
    j.raw(",").key("children");
    menus(j, items[i].children);
    j.raw("}");
  }
  j.raw("]");
}

const char* kindName(ControlKind k) {
  switch (k) {
    case ControlKind::Picture: return "picture";
    case ControlKind::Label: return "label";
    case ControlKind::Button: return "button";
    case ControlKind::TextBox: return "textbox";
    case ControlKind::Bar: return "bar";
  }
  return "label";
}

void control(Json& j, const Control& c) {
  j.raw("{").key("name").text(c.name).raw(",").key("kind").text(kindName(c.kind));
  j.raw(",").key("left").number(c.left).raw(",").key("top").number(c.top);
  j.raw(",").key("width").number(c.width).raw(",").key("height").number(c.height);
  j.raw(",").key("picture").text(c.picture).raw(",").key("text").text(c.text);
  j.raw(",").key("tooltip").text(c.tooltip);
  j.raw(",").key("fg");
  color(j, c.foreground);
  j.raw(",").key("bg");
  color(j, c.background);
  j.raw(",").key("transparent").flag(c.transparent).raw(",").key("autoSize").flag(c.autoSize);
  j.raw(",").key("wordWrap").flag(c.wordWrap).raw(",").key("stretch").flag(c.stretch);
  j.raw(",").key("border").flag(c.border).raw(",").key("center").flag(c.align == Align::Center);
  j.raw(",").key("font").raw("[").text(c.font.family).raw(",").number(c.font.pointSize).raw(",");
  j.flag(c.font.bold).raw("]");
  j.raw(",").key("enabled").flag(c.enabled).raw(",").key("clickable").flag(c.clickable).raw("}");
}

void drawOp(Json& j, const DrawOp& op) {
  const char* kind = op.kind == DrawOp::Kind::FillRect ? "fill" : "blit";
  j.raw("[").text(kind).raw(",").number(op.x).raw(",").number(op.y).raw(",").number(op.width).raw(",");
  j.number(op.height).raw(",");
  color(j, op.color);
  j.raw(",").text(op.picture).raw(",").number(op.srcX).raw(",").number(op.srcY).raw("]");
}

std::string lookText(const Screen& screen) {
  const WindowLook& w = screen.window;
  Json look;
  look.raw("{").key("title").text(w.title).raw(",").key("width").number(w.width);
  look.raw(",").key("height").number(w.height).raw(",").key("left").number(w.left);
  look.raw(",").key("top").number(w.top).raw(",").key("frameless").flag(w.frameless);
  look.raw(",").key("closeBox").flag(w.closeBox).raw(",").key("background");
  color(look, w.background);
  look.raw(",").key("cursor").text(w.cursor).raw(",").key("menus");
  menus(look, screen.menus);
  look.raw(",").key("controls").raw("[");
  bool first = true;
  for (const Control& c : screen.controls) {
    if (!c.visible) continue;
    if (!first) look.raw(",");
    first = false;
    control(look, c);
  }
  look.raw("]}");
  return look.str();
}

}  // namespace

void ScreenLook::forget() {
  sent_ = false;
  lastLook_.clear();
  lastWindow_ = {};
  lastMenus_.clear();
  lastControls_.clear();
  sentOps_.restart();
}

std::string ScreenLook::changes(const Screen& screen) {
  // The text is built only when the window, menus or controls differ from the last ones; it
  // may still come out the same (when only a hidden control changed).
  const bool same =
      sent_ && screen.window == lastWindow_ && screen.menus == lastMenus_ && screen.controls == lastControls_;
  std::string look;
  if (!same) {
    look = lookText(screen);
    lastWindow_ = screen.window;
    lastMenus_ = screen.menus;
    lastControls_ = screen.controls;
  }

  const DrawingList& ops = screen.surface;
  const bool reset = !sent_ || !sentOps_.follows(ops);
  if (reset) sentOps_.restart();
  // Before the first look is sent the last one is empty, and a look's text never is: the first
  // always counts as changed.
  const bool lookChanged = !same && look != lastLook_;
  if (!lookChanged && !reset && sentOps_.taken() == ops.size()) return {};

  Json out;
  out.raw("{").key("look").raw(lookChanged ? std::string_view(look) : std::string_view("null"));
  out.raw(",").key("resetSurface").flag(reset).raw(",").key("ops").raw("[");
  for (std::size_t i = sentOps_.taken(); i < ops.size(); ++i) {
    if (i > sentOps_.taken()) out.raw(",");
    drawOp(out, ops[i]);
  }
  out.raw("]}");
  sentOps_.took(ops);
  if (lookChanged) lastLook_ = std::move(look);
  sent_ = true;
  return out.str();
}

}  // namespace omok::web
