#include "web/WebHost.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "host/WorkingFiles.h"
#include "web/Page.h"

namespace omok::web {

WebHost::WebHost() : random_(Random::unpredictable()) {
  dispatcher_.afterEvent([this] { afterEvent(); });
}

std::int64_t WebHost::clockMs() const {
  return static_cast<std::int64_t>(page::nowMs());
}

void WebHost::afterEvent() {
  for (FormId id : shownOrder_)
    if (Screen* s = screens_[formIndex(id)]) {
      const std::string changes = looks_[formIndex(id)].changes(*s);
      if (!changes.empty()) page::update(id, changes);
    }
}

void WebHost::beforeDialog() {
  // Timers the handler started so far count from now; the player sees what it did so far.
  dispatcher_.syncTimers();
  afterEvent();
}

void WebHost::afterDialog() {
  // Ticks that fell due while the box was open are lost, as they are on the desktop.
  dispatcher_.dropDue(clockMs());
}

Answer WebHost::message(const std::string& title, const std::string& text, Buttons buttons) {
  if (dispatcher_.ended()) return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
  beforeDialog();
  const Answer answer = page::message(title, text, buttons);
  afterDialog();
  return answer;
}

std::optional<std::string> WebHost::input(const std::string& prompt, const std::string& title,
                                          const std::string& defaultText) {
  if (dispatcher_.ended()) return std::nullopt;
  beforeDialog();
  std::optional<std::string> typed = page::input(prompt, title, defaultText);
  afterDialog();
  return typed;
}

double WebHost::random() {
  return random_.next();
}

DateTime WebHost::now() {
  return page::localTime();
}

int WebHost::desktopWidth() {
  return page::width();
}

int WebHost::desktopHeight() {
  return page::height();
}

void WebHost::screenChanged(FormId id, ScreenEvent event, Screen& screen) {
  const int i = formIndex(id);
  auto forget = [&] { std::erase(shownOrder_, id); };
  switch (event) {
    case ScreenEvent::Created:
      screens_[i] = &screen;
      looks_[i].forget();
      dispatcher_.screenCreated(screen);
      page::screen(id, page::ScreenStep::Created);
      break;
    case ScreenEvent::Shown:
      forget();
      shownOrder_.push_back(id);
      if (const std::string changes = looks_[i].changes(screen); !changes.empty()) page::update(id, changes);
      page::screen(id, page::ScreenStep::Shown);
      break;
    case ScreenEvent::Hidden:
      forget();
      page::screen(id, page::ScreenStep::Hidden);
      break;
    case ScreenEvent::Closed:
      forget();
      dispatcher_.screenClosed(screen);
      page::stopMusic(id);
      page::screen(id, page::ScreenStep::Closed);
      screens_[i] = nullptr;
      break;
  }
}

void WebHost::playLoop(FormId owner, const std::string& file) {
  if (!dispatcher_.ended()) page::playMusic(owner, file);
}

void WebHost::playEffect(const std::string& file) {
  if (!dispatcher_.ended()) page::playEffect(file);
}

void WebHost::warn(const std::string& text) {
  page::warn(text);
}

// The page's storage belongs to one page at a time, and nothing runs between the read and the
// write: no lock is needed.
FileUpdate WebHost::updateFile(const std::string& name, std::size_t limit, const FileChange& change) {
  std::optional<std::string> start = page::readFile(name);
  if (start) start = firstLine(std::move(*start), limit);
  return page::writeFile(name, change(start)) ? FileUpdate::Replaced : FileUpdate::Failed;
}

void WebHost::quit() {
  if (dispatcher_.ended()) return;
  dispatcher_.end();
  for (int i = 0; i < kFormCount; ++i) page::stopMusic(formAt(i));
  page::quit();
}

Screen* WebHost::screen(int form) const {
  if (form < 0 || form >= kFormCount) return nullptr;
  return screens_[form];
}

void WebHost::timerDue() {
  dispatcher_.runDue(clockMs(), Dispatcher::Lateness::Coalesce, {});
}

void WebHost::run() {
  while (!dispatcher_.ended()) {
    const std::optional<std::int64_t> due = dispatcher_.nextDue();
    const double wait = due ? static_cast<double>(std::max<std::int64_t>(0, *due - clockMs())) : -1.0;
    handle(page::nextEvent(wait));
  }
}

void WebHost::handle(const std::string& line) {
  std::istringstream in(line);
  std::string what;
  int form = -1;
  in >> what;
  if (what == "timer") return timerDue();
  if (what == "seed") {
    std::uint64_t n = 1;
    in >> n;
    random_.seed(n);
    return;
  }
  in >> form;
  Screen* s = screen(form);
  if (s == nullptr) return;
  std::string rest;
  std::getline(in >> std::ws, rest);
  if (what == "click") {
    const Control* c = s->findControl(rest);
    if (c == nullptr || !c->visible || !c->enabled) return;
    dispatcher_.dispatch([s, rest] { s->click(rest); });
  } else if (what == "background") {
    dispatcher_.dispatch([s] { s->clickBackground(); });
  } else if (what == "keydown" || what == "keyup") {
    const int code = std::atoi(rest.c_str());
    if (what == "keydown")
      dispatcher_.dispatch([s, code] { s->keyDown(code); });
    else
      dispatcher_.dispatch([s, code] { s->keyUp(code); });
  } else if (what == "menu") {
    dispatcher_.dispatch([s, rest] { s->menu(rest); });
  } else if (what == "closebox") {
    dispatcher_.dispatch([s] { s->closeBox(); });
  } else if (what == "query") {
    // "query FORM ID NAME": a test reads the screen's state by the runner's names.
    std::istringstream q(rest);
    int id = 0;
    q >> id;
    std::string name;
    std::getline(q >> std::ws, name);
    page::answerQuery(id, s->query(name).value_or("?"));
  }
}

}  // namespace omok::web
