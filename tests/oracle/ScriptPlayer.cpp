/*
 * Steps through a script by taking a command, executing it and running the check, until the script
 * or the program ends or ok_ turns false. Input commands go through receiver, which finds who gets
 * the event, and then through the host's dispatch; clicks try a real mouse press first. The checks
 * share ok_, which never returns to true, and where_, which is set before a command runs so that
 * checks made in the middle of it can name it.
 */
#include "oracle/ScriptPlayer.h"

#include <QFile>
#include <QPointer>
#include <QTest>
#include <cstdio>
#include <optional>
#include <utility>

#include "Queries.h"
#include "host/Delivery.h"
#include "host/Query.h"
#include "record/Script.h"
#include "ui/windows/Drawing.h"
#include "ui/windows/FormWindow.h"

namespace omok::oracle {

using record::Command;

// The callback given to answers_ reads ok_, where_ and check_. answers_ is declared after them, so
// they exist before its timer starts and outlive it.
ScriptPlayer::ScriptPlayer(QtHost& host, ScreenFlow& flow, QDir workFolder, Check check)
    : host_(host), flow_(flow), work_(std::move(workFolder)), check_(std::move(check)), answers_([this] {
        ok_ = ok_ && check_(where_ + " (a box open)");
      }) {}

bool ScriptPlayer::play(std::string_view scriptText) {
  record::Script script{std::string(scriptText)};
  try {
    while (ok_ && !host_.ended()) {
      std::optional<Command> c = script.next();
      if (!c) break;
      where_ = "line " + std::to_string(c->where.line) + " \"" + c->where.text + "\"";
      execute(*c);
      ok_ = ok_ && check_(where_);
    }
  } catch (const record::ScriptError& e) {
    // The runner stops at such a line too; what was drawn up to it has been checked.
    std::fprintf(stderr, "stopped at line %d: %s\n", e.line, e.what());
  }
  return ok_;
}

void ScriptPlayer::runFor(std::int64_t ms, const std::function<bool()>& reached) {
  // Returning true ends the run early, after a failed check or once `reached` holds. An empty
  // `reached` lets the whole time pass.
  host_.runFor(ms, [&] {
    ok_ = ok_ && check_(where_ + " (a tick)");
    return !ok_ || (reached && reached());
  });
}

void ScriptPlayer::execute(const Command& c) {
  using K = Command::Kind;
  switch (c.kind) {
    case K::Seed: host_.seedRandom(static_cast<std::uint64_t>(c.number)); break;
    case K::Random:
      for (double r : c.randoms) host_.queueRandom(r);
      break;
    // The date and the desktop's size change what is drawn, not how.
    case K::Date:
    case K::Desktop:
    // Expectations are skipped here, so a script's expect lines cannot fail the play; the check
    // alone does.
    case K::Print:
    case K::PrintBoard:
    case K::Expect:
    case K::TraceEffects: break;
    case K::File: {
      QFile f(work_.filePath(QString::fromStdString(c.name)));
      if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(c.value.data(), static_cast<qint64>(c.value.size()));
      break;
    }
    case K::Delete: work_.remove(QString::fromStdString(c.name)); break;
    case K::Set: set(c); break;
    case K::Board: {
      Screen* game = flow_.screen(FormId::Game);
      if (game != nullptr) deliver([&] { game->set("board", formatText(c.boardRows)); });
      break;
    }
    case K::Start:
      // Without a form the program starts by its own hand-over; with one, that form is shown
      // directly and a number, if given, sets the chapter.
      if (!c.hasForm) {
        host_.dispatch(Command::start(), [&] { flow_.handOver(HandOver::ProgramStart); });
        break;
      }
      deliver([&] {
        flow_.show(c.form);
        if (c.hasNumber) flow_.setStoryChapter(static_cast<int>(c.number));
      });
      break;
    case K::ClickCell:
    case K::Click:
    case K::ClickForm: click(c); break;
    case K::Menu:
    case K::KeyDown:
    case K::KeyUp:
    case K::CloseBox:
    case K::DesktopClose: send(c, *c.input()); break;
    case K::Key: key(c); break;
    case K::Wait: runFor(c.number); break;
    case K::WaitFor:
      // A condition that already holds takes no time. Otherwise the clock runs until it holds or
      // the limit passes, and reaching the limit does not fail the play.
      if (!sim::valueMatches(sim::evaluateQuery(c.name, flow_), c.value))
        runFor(c.hasNumber ? c.number : record::kDefaultWaitForMs,
               [&] { return sim::valueMatches(sim::evaluateQuery(c.name, flow_), c.value); });
      break;
    case K::Answer: answers_.queue(c.answer); break;
  }
}

Delivery ScriptPlayer::receiver(const Command& c, const Input& in) const {
  const Screen* s = flow_.screen(c.form);
  return receiverOf(s, s != nullptr && shown(c.form), in);
}

bool ScriptPlayer::send(const Command& c, const Input& in) {
  const Delivery d = receiver(c, in);
  if (!d) return false;
  Screen* s = flow_.screen(c.form);
  // The dereference rests on d: a form without a screen must yield no receiver.
  deliver([&] { omok::deliver(*s, d); });
  return true;
}

void ScriptPlayer::click(const Command& c) {
  const Input in = *c.input();
  const Delivery d = receiver(c, in);
  // A click meant for the form itself, or for a control its window cannot show on top, falls
  // through to send.
  if (d.to == Delivery::To::Control && pressInWindow(c.form, d.name)) return;
  send(c, in);
}

bool ScriptPlayer::pressInWindow(FormId form, const std::string& name) {
  // Through the window where the window shows the control on top: the press is drawn too.
  const Screen* s = flow_.screen(form);
  // The control is used without a null test, so this may be called only for a name the receiver
  // rule has just found on this form's screen.
  const Control* control = s->findControl(name);
  FormWindow* view = host_.view(form);
  const QPointF centre = controlBox(*control).center();
  // The mouse press lands on whatever lies on top at the centre; if that is another control, a
  // real click would reach the wrong one.
  if (view == nullptr || !view->isVisible() || controlAt(*s, centre) != control) return false;
  QPointer<FormCanvas> canvas = view->canvas();
  QTest::mousePress(canvas, Qt::LeftButton, {}, centre.toPoint());
  // The click may have closed the window.
  if (canvas != nullptr) QTest::mouseRelease(canvas, Qt::LeftButton, {}, centre.toPoint());
  return true;
}

void ScriptPlayer::key(const Command& c) {
  Screen* s = flow_.screen(c.form);
  // A press that nobody receives gets no release, nor does one that ended the program.
  if (!send(c, *c.input()) || host_.ended()) return;
  // The release goes to the screen only while it is still the one shown.
  Screen* now = flow_.screen(c.form);
  const Delivery up = receiverOf(now, now == s && shown(c.form),
                                 {.kind = Input::Kind::KeyUp, .code = static_cast<int>(c.number)});
  if (up) deliver([&] { omok::deliver(*s, up); });
}

void ScriptPlayer::set(const Command& c) {
  if (c.name == "storyChapter") {
    if (const std::optional<double> n = parseNumber(c.value)) flow_.setStoryChapter(static_cast<int>(*n));
    return;
  }
  // The part before the first dot names the form and the rest is the variable. A name without a
  // dot, an unknown form or a form without a screen changes nothing.
  const std::size_t dot = c.name.find('.');
  const std::optional<FormId> form =
      dot == std::string::npos ? std::nullopt : record::parseFormName(c.name.substr(0, dot));
  Screen* s = form ? flow_.screen(*form) : nullptr;
  if (s == nullptr) return;
  const std::string variable = c.name.substr(dot + 1);
  deliver([&] { s->set(variable, c.value); });
}

}  // namespace omok::oracle
