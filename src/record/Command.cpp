/*
 * Builds the commands that stand for the player's events and turns commands back into host input.
 * Each builder goes through event, directly or by way of keyEvent, so fields it does not set keep
 * their defaults and equal events compare equal. delivered picks the builder that fits what a host
 * delivered; input maps a command's kind back to the raw event.
 */
#include "record/Command.h"

namespace omok::record {

namespace {

Command event(Command::Kind kind, FormId form) {
  Command c;
  c.kind = kind;
  c.form = form;
  return c;
}

Command keyEvent(Command::Kind kind, FormId form, int code) {
  Command c = event(kind, form);
  c.number = code;
  return c;
}

}  // namespace

Command Command::start() {
  return event(Kind::Start, FormId::Game);
}

Command Command::click(FormId form, const std::string& control) {
  Command c = event(Kind::Click, form);
  c.name = control;
  // Only the game screen has cells. name stays set beside cell, because input() hands on the name
  // for both kinds of click.
  if (form == FormId::Game)
    if (const std::optional<CellName> cell = parseCellControlName(control)) {
      c.kind = Kind::ClickCell;
      c.cell = *cell;
    }
  return c;
}

Command Command::background(FormId form) {
  return event(Kind::ClickForm, form);
}

Command Command::menu(const std::string& item) {
  Command c = event(Kind::Menu, FormId::Game);
  c.name = item;
  return c;
}

Command Command::keyDown(FormId form, int code) {
  return keyEvent(Kind::KeyDown, form, code);
}

Command Command::keyUp(FormId form, int code) {
  return keyEvent(Kind::KeyUp, form, code);
}

Command Command::closeBox(FormId form) {
  return event(Kind::CloseBox, form);
}

Command Command::desktopClose(FormId form) {
  return event(Kind::DesktopClose, form);
}

Command Command::delivered(FormId form, const Delivery& d) {
  using To = Delivery::To;
  switch (d.to) {
    case To::Control: return click(form, d.name);
    case To::Background: return background(form);
    case To::KeyDown: return keyDown(form, d.code);
    case To::KeyUp: return keyUp(form, d.code);
    case To::Menu: return menu(d.name);
    case To::CloseBox: return closeBox(form);
    case To::DesktopClose:
    case To::Nobody: break;
  }
  // DesktopClose arrives here by its break. Nobody would too and come out as a desktop close, so
  // callers must rule it out first.
  return desktopClose(form);
}

std::optional<Input> Command::input() const {
  using In = Input::Kind;
  switch (kind) {
    case Kind::ClickCell:
    case Kind::Click: return Input{.kind = In::ControlClick, .name = name};
    case Kind::ClickForm: return Input{.kind = In::Background};
    case Kind::Menu: return Input{.kind = In::Menu, .name = name};
    // Key shares the press with KeyDown; whoever carries out a Key has to supply the release
    // separately.
    case Kind::Key:
    case Kind::KeyDown: return Input{.kind = In::KeyDown, .code = static_cast<int>(number)};
    case Kind::KeyUp: return Input{.kind = In::KeyUp, .code = static_cast<int>(number)};
    case Kind::CloseBox: return Input{.kind = In::CloseBox};
    case Kind::DesktopClose: return Input{.kind = In::DesktopClose};
    // Listed by name instead of under a default, so a compiler that checks enum switches can point
    // here when a kind is added.
    case Kind::Seed:
    case Kind::Random:
    case Kind::Date:
    case Kind::Desktop:
    case Kind::File:
    case Kind::Delete:
    case Kind::Set:
    case Kind::Board:
    case Kind::Start:
    case Kind::Wait:
    case Kind::WaitFor:
    case Kind::Answer:
    case Kind::Print:
    case Kind::PrintBoard:
    case Kind::Expect:
    case Kind::TraceEffects: break;
  }
  return std::nullopt;
}

}  // namespace omok::record
