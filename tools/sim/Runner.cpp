/*
 * Runs a script's commands one at a time against the game's screens on a virtual clock. run reads
 * a command only when the one before it is done, and execute changes the host, sets or prints a
 * value, or turns the command into an event. Input events pass through target and receiverOf, then
 * deliver hands their handler to the dispatcher. A failed expectation is remembered in failed_ and
 * the run goes on, while a ScriptError ends it.
 */
#include "Runner.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <system_error>

#include "Queries.h"
#include "host/Delivery.h"
#include "host/Query.h"

namespace omok::sim {

int Runner::run() {
  int line = 0;
  // Stays true when execute throws, which is how the bad_alloc handler tells a command's line from
  // a line still being read.
  bool executing = false;
  try {
    while (!host_.quitted() && !(stop_ && stop_())) {
      std::optional<Command> c = script_.next();
      if (!c) break;
      line = c->where.line;
      executing = true;
      execute(*c);
      executing = false;
    }
  } catch (const ScriptError& e) {
    // An error that carries no line of its own is put on the line of the last command read.
    trace_.line("error " + std::to_string(e.line != 0 ? e.line : line) + ": " + e.what());
    return 2;
  } catch (const std::bad_alloc&) {
    // The memory ran out running a command, or reading the line after the last one read.
    trace_.line("error " + std::to_string(executing ? line : script_.linesRead() + 1) + ": out of memory");
    return 2;
  }
  // Reached after a quit or a stop as well, so expectations that failed before it still count.
  return failed_ ? 1 : 0;
}

void Runner::settle() {
  host_.dispatcher().settle();
}

void Runner::deliver(const std::function<void()>& handler) {
  host_.dispatcher().dispatch(handler);
}

void Runner::ignored(const Command& c) {
  trace_.event(host_.time(), "ignored " + c.where.text);
}

// Null when the form has no screen. Names are checked only on a screen that exists, so a wrong
// control name on a form without one raises no error here.
Screen* Runner::target(const Command& c) {
  Screen* screen = flow_.screen(c.form);
  if (screen == nullptr) return nullptr;
  const bool control = c.kind == Command::Kind::Click || c.kind == Command::Kind::ClickCell;
  if (control && screen->findControl(c.name) == nullptr)
    throw ScriptError(formName(c.form) + " has no control " + c.name);
  if (c.kind == Command::Kind::Menu && !hasMenuItem(screen->menus, c.name))
    throw ScriptError(formName(c.form) + " has no menu item " + c.name);
  return screen;
}

void Runner::execute(const Command& c) {
  using K = Command::Kind;
  switch (c.kind) {
    case K::Seed: host_.seed(c.number); break;
    case K::Random:
      for (double r : c.randoms) host_.queueRandom(r);
      break;
    case K::Date: host_.setDate(c.date); break;
    case K::Desktop: host_.setDesktop(static_cast<int>(c.number), static_cast<int>(c.number2)); break;
    case K::File: {
      std::ofstream out(c.name, std::ios::binary | std::ios::trunc);
      out << c.value;
      // Flushed before the stream goes away, so that a write failing late, as on a full disk, is
      // still reported for this command.
      if (!out.flush()) throw ScriptError("cannot write " + c.name);
      break;
    }
    case K::Delete: {
      std::error_code ec;
      std::filesystem::remove(c.name, ec);
      // Deleting a file that is not there is no error: remove leaves ec clear then.
      if (ec) throw ScriptError("cannot delete " + c.name + ": " + ec.message());
      break;
    }
    case K::Set: set(c); break;
    case K::Board: {
      Screen* game = flow_.screen(FormId::Game);
      if (game == nullptr) throw ScriptError("the game screen Form1 does not exist yet");
      if (!game->set("board", formatText(c.boardRows))) throw ScriptError("the board was refused");
      // The board was set outside deliver, so the settling has to be asked for here.
      settle();
      break;
    }
    case K::Start: start(c); break;
    case K::ClickCell:
    case K::Click:
    case K::ClickForm:
    case K::Menu:
    case K::KeyDown:
    case K::KeyUp:
    case K::CloseBox:
    case K::DesktopClose: input(c, *c.input()); break;
    case K::Key: key(c); break;
    case K::Wait: wait(c.number); break;
    case K::WaitFor: waitFor(c); break;
    case K::Answer: host_.queueAnswer(c.answer); break;
    case K::TraceEffects: host_.traceEffects(); break;
    case K::Print: {
      std::optional<std::string> v = evaluateQuery(c.name, flow_);
      trace_.line(c.name + " = " + v.value_or("?"));
      break;
    }
    case K::PrintBoard: {
      const Screen* game = flow_.screen(FormId::Game);
      const std::optional<std::string> printed = game != nullptr ? game->query("board") : std::nullopt;
      const std::optional<std::string> text = printed ? parseText(*printed) : std::nullopt;
      if (!text) {
        trace_.line("board = ?");
        break;
      }
      trace_.line("board");
      const std::string& rows = *text;
      // For rows of "ab", a newline and "cd", the second pass finds end at 5 and start becomes 6,
      // which ends the loop. A newline at the very end adds no empty row.
      for (std::size_t start = 0; start < rows.size();) {
        std::size_t end = rows.find('\n', start);
        if (end == std::string::npos) end = rows.size();
        trace_.line(rows.substr(start, end - start));
        start = end + 1;
      }
      break;
    }
    case K::Expect: expect(c); break;
  }
}

void Runner::start(const Command& c) {
  if (!c.hasForm) return deliver([&] { flow_.handOver(HandOver::ProgramStart); });
  deliver([&] {
    flow_.show(c.form);
    if (c.hasNumber) flow_.setStoryChapter(static_cast<int>(c.number));
  });
}

bool Runner::input(const Command& c, const Input& in) {
  Screen* s = target(c);
  const Delivery d = receiverOf(s, s != nullptr && shown(c.form), in);
  if (!d) {
    ignored(c);
    return false;
  }
  deliver([&] { omok::deliver(*s, d); });
  return true;
}

void Runner::key(const Command& c) {
  // Kept from before the press, since the press may close the form or give it another screen; the
  // release is checked against it.
  Screen* s = target(c);
  // No release follows a press that was ignored or that ended the program.
  if (!input(c, *c.input()) || host_.quitted()) return;
  // The release goes to the screen only while it is still the one shown.
  const Delivery up = receiverOf(flow_.screen(c.form), flow_.screen(c.form) == s && shown(c.form),
                                 {.kind = Input::Kind::KeyUp, .code = static_cast<int>(c.number)});
  if (up) deliver([&] { omok::deliver(*s, up); });
}

void Runner::wait(std::int64_t ms) {
  // At time 1000 a wait of 500 runs until 1500. When stop_ cuts it short the result can be
  // dropped, because run asks stop_ again before the next command.
  host_.runUntil(host_.time() + ms, stop_);
}

void Runner::waitFor(const Command& c) {
  const auto reached = [&] { return valueMatches(evaluateQuery(c.name, flow_), c.value); };
  // A value that already matches takes no virtual time.
  if (reached()) return;
  const bool stopped =
      host_.runUntil(host_.time() + c.number, [&] { return reached() || (stop_ && stop_()); });
  // True also when stop_ ended the wait, so a run cut short reports no failure here.
  if (stopped) return;
  trace_.line("FAIL waitfor " + c.name + " " + c.value);
  failed_ = true;
}

void Runner::set(const Command& c) {
  if (c.name == "storyChapter") {
    std::optional<double> n = parseNumber(c.value);
    // 3.0 passes, while 2.5 becomes 2 in the cast, differs and is refused.
    if (!n || *n != static_cast<int>(*n)) throw ScriptError("storyChapter takes a whole number");
    flow_.setStoryChapter(static_cast<int>(*n));
    return;
  }
  const std::size_t dot = c.name.find('.');
  // A name without a dot gives no form and is refused below, so dot + 1 is never worked out from
  // npos.
  const std::optional<FormId> form =
      dot == std::string::npos ? std::nullopt : parseFormName(c.name.substr(0, dot));
  if (!form) throw ScriptError("cannot set " + c.name + ": not a screen's variable");
  Screen* s = flow_.screen(*form);
  if (s == nullptr) throw ScriptError("cannot set " + c.name + ": " + formName(*form) + " does not exist");
  const std::string variable = c.name.substr(dot + 1);
  if (!s->set(variable, c.value)) {
    const std::optional<std::string> takes = s->takes(variable);
    throw ScriptError("cannot set " + c.name + " to " + c.value + (takes ? ": it takes " + *takes : ""));
  }
  settle();
}

void Runner::expect(const Command& c) {
  std::optional<std::string> v = evaluateQuery(c.name, flow_);
  // A query without an answer fails too, and is printed as "?".
  if (valueMatches(v, c.value)) return;
  trace_.line("FAIL " + c.name + " = " + v.value_or("?") + " (expected " + c.value + ")");
  failed_ = true;
}

}  // namespace omok::sim
