/*
 * Runs the game inside a web page, taking the page's input a line at a time and sending back what
 * changed on the screens. run() waits for a line or the next timer, handle() sorts it, and
 * forward() finds the receiver and runs its handler through dispatchEvent(), which fixes the
 * event's time and records it. A handler that asks the player something stays on the stack while
 * runBox() reads input in a loop of its own. Random draws, dates, page sizes, file reads and
 * answers are recorded as handlers take them, for a replay to use.
 */
#include "web/WebHost.h"

#include <algorithm>
#include <cmath>

#include "host/KeyCodes.h"
#include "host/Query.h"
#include "host/WindowPlace.h"
#include "host/WorkingFiles.h"
#include "record/Command.h"
#include "web/Page.h"

namespace omok::web {

namespace {

// The game's files in local storage: under the name the desktop knows the game by.
std::string storageKey(const std::string& name) {
  return std::string(OMOK_APP_ID) + "/" + name;
}

// The box's answer word for a choice, as the record writes answers.
const char* answerWord(BoxChoice c) {
  switch (c) {
    case BoxChoice::Yes: return "yes";
    case BoxChoice::No: return "no";
    case BoxChoice::Cancel: return "cancel";
    case BoxChoice::Ok: break;
  }
  return "ok";
}

// Text counts as Ok: it only closes the box, and input() then takes the words from the page's own
// field.
BoxChoice choiceOf(const record::QueuedAnswer& a) {
  using K = record::QueuedAnswer::Kind;
  switch (a.kind) {
    case K::Yes: return BoxChoice::Yes;
    case K::No: return BoxChoice::No;
    case K::Cancel: return BoxChoice::Cancel;
    case K::Ok:
    case K::Text: break;
  }
  return BoxChoice::Ok;
}

}  // namespace

// Family, weight and size make the key, so bold Arial at 12 pixels becomes "Arial/b/12".
std::string PageMeasure::keyOf(const PixelFont& f) {
  return f.family + (f.bold ? "/b/" : "/r/") + std::to_string(f.pixels);
}

double PageMeasure::width(const PixelFont& font, std::string_view text) {
  auto key = std::make_pair(keyOf(font), std::string(text));
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  // The key's own copy of the text is measured, and before the key is moved into the map on the
  // next line.
  const double w = page::textWidth(font, key.second);
  widths_.emplace(std::move(key), w);
  return w;
}

TextMeasure::Metrics PageMeasure::metrics(const PixelFont& font) {
  const std::string key = keyOf(font);
  if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
  // A line's room is the font's, whatever its text.
  const page::FontRise m = page::fontRise(font);
  // The second number is the whole line height: an ascent of 11 and a descent of 3 give 11 and 14.
  const Metrics out{m.ascent, m.ascent + m.descent};
  metrics_.emplace(key, out);
  return out;
}

WebHost::WebHost()
    : clock_([] { return static_cast<std::int64_t>(page::nowMs()); }), random_(Random::unpredictable()) {
  dispatcher_.afterEvent([this] { afterEvent(); });
}

// With a tick due at 1000 and the clock at 1050, the event is put at 999, so times in the record
// never run backwards when the tick then runs at 1000. With the next tick at 2000 it stays at
// 1050.
std::int64_t WebHost::eventTime() const {
  std::int64_t at = clockMs();
  if (const std::optional<std::int64_t> due = dispatcher_.nextDue(); due && !dispatcher_.ended())
    at = std::min(at, *due - 1);
  return at;
}

void WebHost::endRecord() {
  // May be called more than once; a finished record is left alone. Inside a handler, or once the
  // program has ended, the clock itself gives the end time, otherwise the end is held before an
  // overdue tick like an event.
  if (!record_.finished())
    record_.finish(dispatcher_.depth() > 0 || dispatcher_.ended() ? clockMs() : eventTime());
}

void WebHost::dispatchEvent(const record::Command& event, const std::function<void()>& handler) {
  // An event that comes while a handler is running, or after the end, is dropped and leaves no
  // trace in the record.
  if (dispatcher_.ended() || dispatcher_.depth() > 0) return;
  const std::int64_t at = eventTime();
  clock_.standStill(at);
  // The record hears of the event's start before the handler runs, so the answers, draws and dates
  // the handler takes fall between its start and its end.
  record_.eventStarted(at);
  dispatcher_.dispatch(handler);
  record_.eventDone(event);
  // quit() called by the handler leaves the record open, because the event was not yet written; it
  // is finished here, after eventDone().
  if (dispatcher_.ended()) endRecord();
  clock_.resume();
}

void WebHost::start(const std::function<void()>& handler) {
  dispatchEvent(record::Command::start(), handler);
}

std::string WebHost::recordNow() {
  if (record_.finished()) return recordText_.str();
  // The record goes on after this: its end is written to a copy of the text.
  const std::string sofar = recordText_.str();
  // The copy writes to the same recordText_, so the text is put back afterwards, while record_
  // itself stays unfinished and can go on.
  record::SessionRecord ended = record_;
  ended.finish(eventTime());
  std::string text = recordText_.str();
  recordText_.str(sofar);
  // Setting the string puts the write position at its start; without this the next entry would
  // overwrite the beginning of the record.
  recordText_.seekp(0, std::ios::end);
  return text;
}

bool WebHost::shown(FormId id) const {
  return std::find(shownOrder_.begin(), shownOrder_.end(), id) != shownOrder_.end();
}

void WebHost::refresh(FormId id) {
  Screen* s = screen(id);
  if (s == nullptr) return;
  // The look remembers what the page was last sent, so calling refresh() again with nothing
  // changed sends nothing. The pressed button is named only to the panel it belongs to.
  const std::string changes = looks_[formIndex(id)].changes(*s, pressedOn_ == id ? pressed_ : "", measure_);
  if (changes.empty()) return;
  page::update(id, changes);
  if (shown(id) && looks_[formIndex(id)].sentWhole()) placePanel(id);
}

void WebHost::afterEvent() {
  // While timerDue() runs several ticks this does nothing; one refresh follows the last of them.
  if (!batching_) refreshAll();
}

void WebHost::refreshAll() {
  for (FormId id : shownOrder_) refresh(id);
}

// The screen places its client area; the whole panel, title and menus included, is centred where
// that area would be (on the page when the screen gives it no place), and stays wholly on the
// page: moved in, and drawn smaller where the page is smaller than the panel. The desktop's rule.
void WebHost::placePanel(FormId id) {
  const Screen* s = screen(id);
  if (s == nullptr) return;
  const WindowLook& w = s->window;
  const page::Margins m = page::frameMargins(id);
  const int wholeW = m.left + w.width + m.right, wholeH = m.top + w.height + m.bottom;
  const int pageW = page::width(), pageH = page::height();
  // The tighter direction decides, and 1.0 keeps a panel from being enlarged: 800 by 600 on a page
  // of 400 by 600 gives 0.5. The floor of 1 prevents a division by zero.
  const double scale = std::min({1.0, pageW / static_cast<double>(std::max(1, wholeW)),
                                 pageH / static_cast<double>(std::max(1, wholeH))});
  const int shownW = static_cast<int>(std::lround(wholeW * scale)),
            shownH = static_cast<int>(std::lround(wholeH * scale));
  const DesktopArea frame =
      windowFrame({w.left, w.top, w.width, w.height}, w.placed, shownW, shownH, {0, 0, pageW, pageH});
  const int left = frame.left, top = frame.top;
  page::placePanel(id, left, top, scale);
  const auto at = [&](double v) { return static_cast<int>(std::lround(v * scale)); };
  // Both rectangles are kept in page pixels, scale included, because runBox() places boxes against
  // them.
  placed_[formIndex(id)] = Placed{
      {left, top, shownW, shownH}, {left + at(m.left), top + at(m.top), at(w.width), at(w.height)}, scale};
}

void WebHost::placeAll() {
  for (FormId id : shownOrder_) placePanel(id);
}

BoxChoice WebHost::runBox(const BoxButtons& table, const std::string& title, const std::string& text,
                          bool withInput, const std::string& defaultText) {
  // Timers the handler started so far count from now; the player sees what it did so far.
  dispatcher_.syncTimers();
  // Called directly and not through afterEvent(), so a box opened by a tick also shows the player
  // the current state while batching_ is set.
  refreshAll();
  page::tooltip("");
  tip_.clear();
  held_.boxOpened();
  std::vector<page::BoxButton> buttons;
  for (const BoxButtons::Button& b : table.buttons)
    buttons.push_back({b.caption, std::string("answer ") + answerWord(b.choice)});
  const page::Size size =
      page::openBox(title, displayText(text), buttons, withInput, defaultText, held_.keptFromBox());
  // The panel shown last is tried first, and the first one that has a place decides; with none,
  // the box is placed against the whole page. Areas to keep clear are turned from screen to page
  // pixels: at scale 0.5, with the client at 100, a left edge of 40 becomes 120.
  const auto place = [&] {
    const PixelRect desk{0, 0, page::width(), page::height()};
    PixelRect at = boxPlace(size.width, size.height, desk, desk, {}, desk);
    for (auto it = shownOrder_.rbegin(); it != shownOrder_.rend(); ++it) {
      const std::optional<Placed>& p = placed_[formIndex(*it)];
      if (!p || screen(*it) == nullptr) continue;
      std::vector<PixelRect> keep;
      for (const PixelRect& r : keptClearOfBoxes(*screen(*it))) {
        const auto at = [&](int v) { return static_cast<int>(std::lround(v * p->scale)); };
        keep.push_back({p->client.left + at(r.left), p->client.top + at(r.top), at(r.width), at(r.height)});
      }
      at = boxPlace(size.width, size.height, p->frame, p->client, keep, desk);
      break;
    }
    page::placeBox(at.left, at.top);
  };
  place();
  std::optional<BoxChoice> choice;
  while (!choice) {
    // The wait has no time limit and this loop runs no timers, so no tick runs while the box is
    // open.
    const record::PageInput in = record::parsePageInput(page::nextEvent(-1));
    using K = record::PageInput::Kind;
    switch (in.kind) {
      case K::Command:
        if (in.command.kind == record::Command::Kind::Answer) {
          choice = choiceOf(in.command.answer);
        } else if (in.command.kind == record::Command::Kind::Desktop) {
          // The panels go first, because place() reads their new positions from placed_.
          placeAll();
          place();
        }
        break;
      case K::KeyDown: {
        // held_ is told of each press and release here too, so that it still knows which keys are
        // down once the box has closed.
        held_.down(in.key, in.repeat);
        if (held_.keptFromBox(in.key)) break;
        const int code = keyCodeOfPageKey(in.key, in.legacy);
        if (code == kEnterKeyCode) choice = table.byDefault;
        if (code == kEscapeKeyCode) choice = table.byEscape;
        break;
      }
      case K::KeyUp: held_.up(in.key); break;
      // The button whose press opened this box is often let go while the box is open; without this
      // it would stay drawn as pressed.
      case K::PointerUp: release(); break;
      case K::Query: query(in); break;
      case K::Fonts: fontsArrived(); break;
      // A box is modal: the screens take nothing meanwhile.
      case K::PointerDown:
      case K::PointerMove:
      case K::Save:
      case K::Timer: break;
    }
  }
  page::closeBox();
  held_.boxClosed();
  // Ticks that fell due while the box was open are lost, as they are on the desktop.
  dispatcher_.dropDue(clockMs());
  return *choice;
}

Answer WebHost::message(const std::string& title, const std::string& text, Buttons buttons) {
  using K = record::QueuedAnswer::Kind;
  const BoxButtons& table = messageButtons(buttons);
  // After the end no box opens and nothing is recorded; the handler gets the answer Escape would
  // give, so it can run to its end.
  if (dispatcher_.ended()) return answerOf(table.byEscape);
  const Answer answer = answerOf(runBox(table, title, text, false, ""));
  record_.answer({answer == Answer::Ok ? K::Ok : answer == Answer::Yes ? K::Yes : K::No, ""});
  return answer;
}

std::optional<std::string> WebHost::input(const std::string& prompt, const std::string& title,
                                          const std::string& defaultText) {
  using K = record::QueuedAnswer::Kind;
  if (dispatcher_.ended()) return std::nullopt;
  std::optional<std::string> typed;
  // The box is already closed when its text is read, so the page has to keep the text beyond
  // closeBox(). An empty field confirmed with Ok is recorded as an empty text, which differs from
  // a cancel.
  if (runBox(inputButtons(), title, prompt, true, defaultText) == BoxChoice::Ok) typed = page::boxText();
  record_.answer(typed ? record::QueuedAnswer{K::Text, *typed} : record::QueuedAnswer{K::Cancel, ""});
  return typed;
}

double WebHost::random() {
  const double r = random_.next();
  record_.random(r);
  return r;
}

DateTime WebHost::now() {
  const DateTime d = page::localTime();
  record_.date(d, clockMs());
  return d;
}

// Read as a pair and recorded as read, so the record never holds another size than the game took.
int WebHost::desktopWidth() {
  const int w = page::width();
  record_.desktop(w, page::height(), clockMs());
  return w;
}

int WebHost::desktopHeight() {
  const int h = page::height();
  record_.desktop(page::width(), h, clockMs());
  return h;
}

void WebHost::screenChanged(FormId id, ScreenEvent event, Screen& screen) {
  const int i = formIndex(id);
  // Takes the screen out of everything that refers to a visible panel. active_ may keep its id,
  // since keyTarget() checks that the panel is still shown.
  auto forget = [&] {
    std::erase(shownOrder_, id);
    placed_[i].reset();
    if (pressedOn_ == id) {
      pressedOn_.reset();
      pressed_.clear();
    }
  };
  switch (event) {
    case ScreenEvent::Created:
      screens_[i] = &screen;
      // A screen created again under the same id must not be compared with the look of its
      // predecessor.
      looks_[i].forget();
      dispatcher_.screenCreated(screen);
      page::screen(id, page::ScreenStep::Created);
      break;
    case ScreenEvent::Shown:
      // Removing the id first keeps it in the order once, and showing a screen again moves it to
      // the end, where runBox() looks first.
      forget();
      shownOrder_.push_back(id);
      active_ = id;
      refresh(id);
      page::screen(id, page::ScreenStep::Shown);
      // refresh() places a panel only when its look was sent whole, so a screen shown again
      // unchanged needs this call.
      placePanel(id);
      break;
    case ScreenEvent::Hidden:
      forget();
      page::tooltip("");
      page::screen(id, page::ScreenStep::Hidden);
      break;
    case ScreenEvent::Closed:
      forget();
      dispatcher_.screenClosed(screen);
      page::stopMusic(id);
      page::tooltip("");
      page::screen(id, page::ScreenStep::Closed);
      // Cleared last; from here on screen() gives null, which refresh(), placePanel() and query()
      // each check for.
      screens_[i] = nullptr;
      break;
  }
}

void WebHost::playLoop(FormId owner, const std::string& file) {
  // quit() stops the music while its caller may still be running, so nothing may start it again
  // afterwards.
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
  std::optional<std::string> start = page::readFile(storageKey(name));
  if (start) start = firstLine(std::move(*start), limit);
  // The record holds what the game took from the file, its first line, and nothing more of it.
  record_.fileRead(name, start, clockMs());
  const std::string written = change(start);
  // A failed write leaves the read in the record but no write.
  if (!page::writeFile(storageKey(name), written)) return FileUpdate::Failed;
  record_.fileWritten(name, written);
  return FileUpdate::Replaced;
}

void WebHost::quit() {
  if (dispatcher_.ended()) return;
  dispatcher_.end();
  // Called from a handler, the record is left for dispatchEvent() or timerDue() to finish after
  // the handler returns. A second quit() does nothing.
  if (dispatcher_.depth() == 0) endRecord();
  for (int i = 0; i < kFormCount; ++i) page::stopMusic(formAt(i));
  page::quit();
}

// Each tick runs at its own instant of game time, a late wake-up not counting, as the replay
// runs it; the ticks due at one wake-up reach the page as one change.
void WebHost::timerDue() {
  batching_ = true;
  for (;;) {
    // Asked anew each round, because a tick may start or stop timers. Waking at 1050 with ticks
    // due at 1000 and 1020 runs one at 1000 and one at 1020, then refreshes the page once.
    const std::optional<std::int64_t> due = dispatcher_.nextDue();
    if (dispatcher_.ended() || !due || *due > clockMs()) break;
    clock_.standStill(*due);
    dispatcher_.runDue(*due, Dispatcher::Lateness::Exact, {});
    if (dispatcher_.ended()) endRecord();
    clock_.resume();
  }
  batching_ = false;
  refreshAll();
}

void WebHost::run() {
  std::vector<page::SoftKey> keys;
  for (const PageKey& k : softKeys()) {
    // An on-screen key carries the same kind of line as a real key, so both go through key().
    const std::string words = formatText(k.code) + " " + std::to_string(k.legacy);
    keys.push_back({k.caption, k.code, "keydown " + words, "keyup " + words});
  }
  page::softKeys(keys);
  while (!dispatcher_.ended()) {
    const std::optional<std::int64_t> due = dispatcher_.nextDue();
    // A tick due at 1500 with the clock at 1200 gives a wait of 300; an overdue one gives 0, and
    // -1 means no timer is set, so only input ends the wait.
    const double wait = due ? static_cast<double>(std::max<std::int64_t>(0, *due - clockMs())) : -1.0;
    const std::string line = page::nextEvent(wait);
    try {
      handle(record::parsePageInput(line));
    } catch (const record::ScriptError& e) {
      // A line that cannot be read is reported and passed over, and the loop goes on.
      page::warn("the page posted \"" + line + "\": " + e.what());
    }
  }
}

std::optional<FormId> WebHost::keyTarget() const {
  if (active_ && shown(*active_)) return active_;
  return std::nullopt;
}

void WebHost::forward(FormId id, const Input& input) {
  Screen* s = screen(id);
  const Delivery d = receiverOf(s, shown(id), input, [this](const Control& c) { return boxOn(c); });
  // s may be null for a screen that does not exist, and the lines below dereference it, so they
  // rely on there being a delivery only for a real screen.
  if (!d) return;
  if (std::string button = pressedButton(*s, d); !button.empty()) {
    // The button is drawn pressed before its handler runs, since the handler may open a box and
    // hold the loop for a long time.
    pressed_ = std::move(button);
    pressedOn_ = id;
    refresh(id);
  }
  dispatchEvent(record::Command::delivered(id, d), [s, d] { deliver(*s, d); });
}

void WebHost::pointerDown(const record::PageInput& in) {
  page::tooltip("");
  tip_.clear();
  if (shown(in.form)) active_ = in.form;
  // The page numbers the main button 0.
  forward(in.form, {.kind = Input::Kind::Press, .x = in.x, .y = in.y, .mainButton = in.button == 0});
}

void WebHost::pointerMove(const record::PageInput& in) {
  const Screen* s = screen(in.form);
  std::string text;
  if (s != nullptr && shown(in.form))
    if (const Control* hit = controlAt(*s, in.x, in.y, [this](const Control& c) { return boxOn(c); }))
      if (hit->enabled) text = displayText(hit->tooltip);
  // The page hears only of a changed tip, not of every move. A press or a box empties tip_, so the
  // next move over the control shows its tip again.
  if (text == tip_) return;
  tip_ = text;
  page::tooltip(text);
}

// A button held down is let go wherever the pointer goes up.
void WebHost::release() {
  if (!pressedOn_) return;
  const FormId id = *pressedOn_;
  // Cleared before refresh(), which would otherwise send the button as still pressed.
  pressedOn_.reset();
  pressed_.clear();
  refresh(id);
}

void WebHost::key(const record::PageInput& in) {
  const bool down = in.kind == record::PageInput::Kind::KeyDown;
  // Noted even when no panel takes keys, so that held_ does not miss a release.
  if (down)
    held_.down(in.key, in.repeat);
  else
    held_.up(in.key);
  const std::optional<FormId> target = keyTarget();
  if (!target) return;
  const int code = keyCodeOfPageKey(in.key, in.legacy);
  // A held key repeats its press, as the desktop does.
  forward(*target, {.kind = down ? Input::Kind::KeyDown : Input::Kind::KeyUp, .code = code});
}

void WebHost::fontsArrived() {
  // The old widths must go before the refresh, or the looks sent whole would be built from them
  // again.
  measure_.forget();
  for (ScreenLook& l : looks_) l.forget();
  refreshAll();
}

void WebHost::query(const record::PageInput& in) {
  const Screen* s = screen(in.form);
  // A query gets an answer in each case: "?" stands for a missing screen or a name the screen does
  // not know.
  page::answerQuery(in.queryId, s != nullptr ? s->query(in.name).value_or("?") : "?");
}

void WebHost::handle(const record::PageInput& in) {
  using K = record::PageInput::Kind;
  switch (in.kind) {
    case K::Timer: return timerDue();
    case K::PointerDown: return pointerDown(in);
    case K::PointerMove: return pointerMove(in);
    case K::PointerUp: return release();
    case K::KeyDown:
    case K::KeyUp: return key(in);
    case K::Query: return query(in);
    case K::Fonts: return fontsArrived();
    case K::Save: return page::saveRecord("omok-session.txt", recordNow());
    case K::Command: break;
  }
  const record::Command& c = in.command;
  using C = record::Command::Kind;
  switch (c.kind) {
    case C::Seed: random_.seed(static_cast<std::uint64_t>(c.number)); break;
    case C::Desktop: placeAll(); break;
    // Menu choices and close requests take the same path as presses and keys, so they are recorded
    // in the same way.
    case C::Menu:
    case C::CloseBox:
    case C::DesktopClose: forward(c.form, *c.input()); break;
    // An answer that arrives with no box open ends here and is ignored.
    default: break;
  }
}

}  // namespace omok::web
