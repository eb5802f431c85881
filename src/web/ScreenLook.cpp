/*
 * Turns a screen's state into JSON for the page, sending only what differs from the last text.
 * changes() compares the screen with the copies it kept and chooses between a whole look and a
 * list of changed controls; drawing operations not yet sent go along either way. The kept copies
 * move on as each text is built, so texts must reach the page in the order they were made. An
 * empty result means there is nothing to send, and forget() makes the next call start afresh.
 */
#include "web/ScreenLook.h"

#include <string_view>
#include <utility>

#include "host/Bevel.h"
#include "record/Command.h"
#include "record/Print.h"
#include "web/Json.h"

namespace omok::web {

namespace {

void color(Json& j, Color c) {
  j.raw("[").number(c.r).raw(",").number(c.g).raw(",").number(c.b).raw("]");
}

// Calls itself for submenus, so the JSON nests as deep as the menus do; an item without any gets
// "children":[].
void menus(Json& j, const std::vector<MenuItem>& items) {
  j.raw("[");
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) j.raw(",");
    // What the page posts when the item is chosen, in the record's words.
    j.raw("{").key("post").text(record::printCommand(record::Command::menu(items[i].name)));
    j.raw(",").key("caption").text(items[i].caption);
    j.raw(",").key("children");
    menus(j, items[i].children);
    j.raw("}");
  }
  j.raw("]");
}

// These strings are what the page receives as a control's kind. The return after the switch covers
// a value outside the enumerators.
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

void lines(Json& j, const std::vector<std::string>& ls) {
  j.raw("[");
  for (std::size_t i = 0; i < ls.size(); ++i) {
    if (i > 0) j.raw(",");
    j.text(ls[i]);
  }
  j.raw("]");
}

void font(Json& j, const PixelFont& f) {
  j.raw("[").text(f.family).raw(",").number(f.pixels).raw(",").flag(f.bold).raw("]");
}

// A text's lines as the host laid them out, as the page sets them.
void textLines(Json& j, const std::vector<std::string>& ls, const PixelFont& f, double ascent,
               double lineHeight) {
  j.raw(",").key("font");
  font(j, f);
  j.raw(",").key("lines");
  lines(j, ls);
  j.raw(",").key("ascent").number(ascent).raw(",").key("lineHeight").number(lineHeight);
}

// A bevel's edges, each [left, top, width, height, colour].
void bevel(Json& j, const Control& c, bool raised) {
  // Starts with a comma, as textLines does: both add members to an object that control() has
  // already begun.
  j.raw(",").key("bevel").raw("[");
  bool first = true;
  for (const BevelEdge& e : bevelEdges(wholePixels(c), raised)) {
    j.raw(first ? "[" : ",[").number(e.rect.left).raw(",").number(e.rect.top).raw(",").number(e.rect.width);
    j.raw(",").number(e.rect.height).raw(",");
    color(j, e.color);
    j.raw("]");
    first = false;
  }
  j.raw("]");
}

// Writes one control as an object: first the members shared by each kind, then those its kind
// needs. Text is laid out here with the host's measure, so the page is given finished lines and
// need not wrap them.
void control(Json& j, const Control& c, bool pressed, TextMeasure& measure) {
  j.raw("{").key("name").text(c.name).raw(",").key("kind").text(kindName(c.kind));
  j.raw(",").key("left").number(c.left).raw(",").key("top").number(c.top);
  j.raw(",").key("width").number(c.width).raw(",").key("height").number(c.height);
  j.raw(",").key("picture").text(c.picture);
  j.raw(",").key("fg");
  color(j, c.foreground);
  j.raw(",").key("bg");
  color(j, c.background);
  j.raw(",").key("transparent").flag(c.transparent).raw(",").key("stretch").flag(c.stretch);
  j.raw(",").key("border").flag(c.border).raw(",").key("center").flag(c.align == Align::Center);
  j.raw(",").key("visible").flag(c.visible).raw(",").key("enabled").flag(c.enabled);
  j.raw(",").key("pressed").flag(pressed);
  switch (c.kind) {
    case ControlKind::Label: {
      const LabelLayout l = labelLayout(c, measure);
      j.raw(",").key("box").raw("[").number(l.box.left).raw(",").number(l.box.top).raw(",");
      j.number(l.box.width).raw(",").number(l.box.height).raw("]");
      textLines(j, l.lines, l.font, l.ascent, l.lineHeight);
      break;
    }
    case ControlKind::Button: {
      const CaptionLayout caption = buttonCaption(c, measure);
      textLines(j, caption.lines, caption.fit.font, caption.ascent, caption.lineHeight);
      j.raw(",").key("textHeight").number(caption.height);
      // A button's bevel is raised until it is pressed, then sunken; text boxes and bordered
      // pictures are drawn sunken at all times.
      bevel(j, c, !pressed);
      break;
    }
    case ControlKind::TextBox: {
      const CaptionLayout caption = textBoxCaption(c, measure);
      textLines(j, caption.lines, caption.fit.font, caption.ascent, caption.lineHeight);
      j.raw(",").key("condensed").number(caption.fit.stretch);
      bevel(j, c, false);
      break;
    }
    case ControlKind::Picture:
      if (c.border) bevel(j, c, false);
      break;
    case ControlKind::Bar: break;
  }
  j.raw("}");
}

// One operation is an array of nine places: kind, x, y, width, height, colour, picture, srcX,
// srcY. Fills and blits both carry all nine, so the page can read them by position.
void drawOp(Json& j, const DrawOp& op) {
  const char* kind = op.kind == DrawOp::Kind::FillRect ? "fill" : "blit";
  j.raw("[").text(kind).raw(",").number(op.x).raw(",").number(op.y).raw(",").number(op.width).raw(",");
  j.number(op.height).raw(",");
  color(j, op.color);
  j.raw(",").text(op.picture).raw(",").number(op.srcX).raw(",").number(op.srcY).raw("]");
}

std::string lookText(const Screen& screen, const std::string& pressed, TextMeasure& measure) {
  const WindowLook& w = screen.window;
  Json look;
  look.raw("{").key("name").text(formName(screen.id())).raw(",").key("title").text(w.title);
  look.raw(",").key("width").number(w.width).raw(",").key("height").number(w.height);
  look.raw(",").key("frameless").flag(w.frameless);
  look.raw(",").key("closeBox").flag(w.closeBox).raw(",").key("background");
  color(look, w.background);
  look.raw(",").key("cursor").text(w.cursor).raw(",").key("menus");
  menus(look, screen.menus);
  look.raw(",").key("controls").raw("[");
  bool first = true;
  for (const Control& c : screen.controls) {
    if (!first) look.raw(",");
    first = false;
    // An empty name means nothing is pressed; without that test, a control with an empty name
    // would look pressed.
    control(look, c, !pressed.empty() && c.name == pressed, measure);
  }
  look.raw("]}");
  return look.str();
}

}  // namespace

// Clearing sent_ is what makes the next changes() send the whole look and reset the surface; the
// rest drops the old copies.
void ScreenLook::forget() {
  sent_ = false;
  lastWindow_ = {};
  lastMenus_.clear();
  lastControls_.clear();
  lastPressed_.clear();
  sentOps_.restart();
}

std::string ScreenLook::changes(const Screen& screen, const std::string& pressed, TextMeasure& measure) {
  // The whole look when the window, its menus or its list of controls changed; else only the
  // controls that look otherwise, by their place in the list.
  const bool whole = !sent_ || screen.window != lastWindow_ || screen.menus != lastMenus_ ||
                     screen.controls.size() != lastControls_.size();
  // The same rule for the current and the previous pressed name. It goes by name, so controls that
  // share one are pressed together.
  const auto isPressed = [](const Control& c, const std::string& name) {
    return !name.empty() && c.name == name;
  };
  std::string look;
  Json changed;
  bool anyChanged = false;
  if (whole) {
    look = lookText(screen, pressed, measure);
  } else {
    for (std::size_t i = 0; i < screen.controls.size(); ++i) {
      const Control &c = screen.controls[i], &was = lastControls_[i];
      const bool down = isPressed(c, pressed);
      // Pressing is not part of Control, so it is compared separately: when the pressed name moves
      // from one button to another, both are sent though neither control changed.
      if (c == was && down == isPressed(was, lastPressed_)) continue;
      // Has to be worked out before the assignment below, because was refers to lastControls_[i]
      // and would then show the new state.
      const bool unseen = !c.visible && !was.visible;
      lastControls_[i] = c;
      // A control hidden before and now is remembered but not sent. Nothing is lost: once it turns
      // visible it differs from its copy and goes out in full.
      if (unseen) continue;
      // Each entry pairs the place in the list with the control, as in [3,{...}]. Places stay
      // valid because a different number of controls forces a whole look.
      changed.raw(anyChanged ? ",[" : "[").number(static_cast<double>(i)).raw(",");
      control(changed, c, down, measure);
      changed.raw("]");
      anyChanged = true;
    }
  }
  sentWhole_ = whole;
  // Only now, since the loop above still needs the previous name.
  lastPressed_ = pressed;
  // Taken whole only when sent whole: a board's clock and pieces change a few controls a tick.
  if (whole) {
    lastWindow_ = screen.window;
    lastMenus_ = screen.menus;
    lastControls_ = screen.controls;
  }

  const DrawingList& ops = screen.surface;
  // The page must drop its surface when nothing was sent yet or when the list no longer continues
  // the operations already taken.
  const bool reset = !sent_ || !sentOps_.follows(ops);
  if (reset) sentOps_.restart();
  // Reaching this with whole false implies an earlier text was sent, so the page already holds
  // everything. A control that changed while hidden does not prevent the empty result.
  if (!whole && !anyChanged && !reset && sentOps_.taken() == ops.size()) return {};

  Json out;
  // Without a whole look this is null, and the page goes by "controls" instead; with one,
  // "controls" is an empty array.
  out.raw("{").key("look").raw(whole ? std::string_view(look) : std::string_view("null"));
  out.raw(",").key("controls").raw("[").raw(changed.str()).raw("]");
  out.raw(",").key("resetSurface").flag(reset).raw(",").key("ops").raw("[");
  // Only the tail is sent: with 12 operations taken and 15 in the list, those at 12, 13 and 14 go
  // out.
  for (std::size_t i = sentOps_.taken(); i < ops.size(); ++i) {
    if (i > sentOps_.taken()) out.raw(",");
    drawOp(out, ops[i]);
  }
  out.raw("]}");
  // Must follow the loop, which reads taken() both as its start and to place the commas.
  sentOps_.took(ops);
  sent_ = true;
  return out.str();
}

}  // namespace omok::web
