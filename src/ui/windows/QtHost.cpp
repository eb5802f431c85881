#include "ui/windows/QtHost.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "host/BoxPlacement.h"
#include "host/Screen.h"
#include "host/WorkingFiles.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/windows/Drawing.h"
#include "ui/windows/Fonts.h"
#include "ui/windows/FormWindow.h"
#include "ui/windows/HeapTrim.h"

namespace omok {

namespace {

// What a box should not hide of the screen, on the desktop.
std::vector<QRect> keptClear(FormWindow& owner) {
  std::vector<QRect> zones;
  const Screen* screen = owner.screen();
  if (screen == nullptr) return zones;
  const QPoint origin = owner.canvas()->mapToGlobal(QPoint(0, 0));
  for (const PixelRect& r : omok::keptClearOfBoxes(*screen))
    zones.push_back(QRect(r.left, r.top, r.width, r.height).translated(origin));
  return zones;
}

DialogOwner ownerOf(FormWindow* window, bool keepClear, HeldKeyFilter& heldKeys) {
  if (window == nullptr) return {nullptr, nullptr, {}, &heldKeys};
  return {window, window->canvas(), keepClear ? keptClear(*window) : std::vector<QRect>{}, &heldKeys};
}

QSize desktopSize() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s != nullptr ? s->availableGeometry().size() : QSize(1024, 768);
}

}  // namespace

QtHost::QtHost(QString assetFolder, QString dataFolder)
    : QtHost(std::filesystem::path(QFile::encodeName(assetFolder).toStdString()),
             std::filesystem::path(
                 QFile::encodeName(dataFolder.isEmpty() ? assetFolder : dataFolder).toStdString())) {}

QtHost::QtHost(std::filesystem::path assetFolder, std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)),
      pictures_(assetFolder),
      sound_(assetFolder),
      random_(Random::unpredictable()) {
  Fonts::useCuts(assetFolder / "fonts");
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &QtHost::timerDue);
  // Long enough for the screen's first paints, which decode its pictures; a coarse timer, once
  // per screen shown, so that no click waits for it.
  trim_.setSingleShot(true);
  trim_.setInterval(1000);
  trim_.setTimerType(Qt::CoarseTimer);
  connect(&trim_, &QTimer::timeout, this, [] { handBackFreeHeap(); });
  dispatcher_.afterEvent([this] { afterEvent(); });
  // The program ends by quit() alone, never because a window was hidden or closed.
  QApplication::setQuitOnLastWindowClosed(false);
}

QtHost::~QtHost() {
  shutdown();
}

void QtHost::observe(SessionObserver& observer) {
  observer_ = &observer;
  gameTime_ = true;
}

void QtHost::stopObserving() {
  observer_ = &noObserver_;
}

void QtHost::holdClock() {
  held_ = true;
  clock_.standStill(clockMs());
  armTimer();
}

bool QtHost::runFor(std::int64_t ms, const std::function<bool()>& stop) {
  const std::int64_t until = clockMs() + ms;
  const bool stopped = dispatcher_.runDue(
      until, Dispatcher::Lateness::Exact, [this](std::int64_t at) { clock_.standStill(at); }, stop);
  if (!stopped) clock_.standStill(until);
  return stopped;
}

std::int64_t QtHost::eventTime() const {
  std::int64_t at = clockMs();
  // A tick overdue but not yet run comes after this instant, here as in the replay.
  if (const std::optional<std::int64_t> due = dispatcher_.nextDue(); due && !ended())
    at = std::min(at, *due - 1);
  return at;
}

void QtHost::tellEnd() {
  observer_->ended(depth() > 0 || ended() ? clockMs() : eventTime());
}

bool QtHost::dispatch(const record::Command& event, const std::function<void()>& handler) {
  if (!gameTime_) return dispatcher_.dispatch(handler);
  if (ended() || depth() > 0) return false;
  const std::int64_t at = eventTime();
  clock_.standStill(at);
  observer_->eventStarted(at);
  dispatcher_.dispatch(handler);
  observer_->eventDone(event);
  if (ended()) tellEnd();
  clock_.resume();
  return true;
}

void QtHost::shutdown() {
  tellEnd();
  wake_.stop();
  trim_.stop();
  sound_.end();
  for (FormWindow*& v : views_) {
    if (v == nullptr) continue;
    v->detach();
    delete v;
    v = nullptr;
  }
  for (QPointer<FormWindow>& v : retired_) delete v.data();
  retired_.clear();
  shownOrder_.clear();
}

int QtHost::run() {
  if (ended()) return 0;
  running_ = true;
  const int status = QApplication::exec();
  running_ = false;
  return status;
}

void QtHost::afterEvent() {
  armTimer();
  for (FormId id : shownOrder_)
    if (FormWindow* v = view(id)) {
      v->syncWindow();
      v->canvas()->updateChanged();
    }
}

void QtHost::repaintAll() {
  for (FormId id : shownOrder_)
    if (FormWindow* v = view(id)) {
      v->syncWindow();
      v->canvas()->repaint();
    }
}

void QtHost::beforeDialog() {
  Fonts::lookUp();
  // Timers the handler started so far count from now, and those falling due while the dialog
  // is open are dropped on time rather than piling up for afterwards.
  dispatcher_.syncTimers();
  armTimer();
  repaintAll();
}

void QtHost::armTimer() {
  const std::optional<std::int64_t> due = dispatcher_.nextDue();
  if (ended() || !due || held_) {
    wake_.stop();
    return;
  }
  const std::int64_t wait = std::max<std::int64_t>(0, *due - clockMs());
  wake_.start(static_cast<int>(std::min<std::int64_t>(wait, 24 * 3600 * 1000)));
}

void QtHost::runDueOnGameTime() {
  // Inside a handler game time stands still: nothing falls due.
  if (depth() > 0) {
    wake_.stop();
    return;
  }
  for (;;) {
    const std::optional<std::int64_t> due = dispatcher_.nextDue();
    if (ended() || !due || *due > clockMs()) break;
    // A late wake-up does not count: each tick runs at its own instant.
    clock_.standStill(*due);
    dispatcher_.runDue(*due, Dispatcher::Lateness::Exact, {});
    if (ended()) tellEnd();
    clock_.resume();
  }
  armTimer();
}

void QtHost::timerDue() {
  if (ended()) return;
  if (gameTime_) return runDueOnGameTime();
  const std::int64_t now = clockMs();
  // A dialog's event loop runs timers inside the handler that opened it: those ticks are lost.
  if (dispatcher_.depth() > 0)
    dispatcher_.dropDue(now);
  else
    dispatcher_.runDue(now, Dispatcher::Lateness::Coalesce, {});
  armTimer();
}

FormWindow* QtHost::dialogParent() const {
  for (auto it = shownOrder_.rbegin(); it != shownOrder_.rend(); ++it)
    if (FormWindow* v = view(*it); v != nullptr && v->isVisible()) return v;
  return nullptr;
}

Answer QtHost::message(const std::string& title, const std::string& text, Buttons buttons) {
  const Answer refused = buttons == Buttons::Ok ? Answer::Ok : Answer::No;
  if (ended()) return refused;
  beforeDialog();
  const Answer answer = showMessage(ownerOf(dialogParent(), true, heldKeys_), QString::fromStdString(title),
                                    displayText(text), buttons);
  // The end came while the box was open (a signal): it answers as refused.
  return ended() ? refused : answer;
}

std::optional<std::string> QtHost::input(const std::string& prompt, const std::string& title,
                                         const std::string& defaultText) {
  if (ended()) return std::nullopt;
  beforeDialog();
  std::optional<std::string> typed =
      askText(ownerOf(dialogParent(), false, heldKeys_), displayText(prompt), QString::fromStdString(title),
              QString::fromStdString(defaultText));
  if (ended()) return std::nullopt;
  return typed;
}

double QtHost::random() {
  if (!queuedRandom_.empty()) {
    const double r = queuedRandom_.front();
    queuedRandom_.pop_front();
    return r;
  }
  return random_.next();
}

DateTime QtHost::now() {
  const QDateTime t = QDateTime::currentDateTime();
  return {t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute()};
}

int QtHost::desktopWidth() {
  return desktopSize().width();
}

int QtHost::desktopHeight() {
  return desktopSize().height();
}

void QtHost::screenChanged(FormId id, ScreenEvent event, Screen& screen) {
  const int i = formIndex(id);
  auto forget = [&] { std::erase(shownOrder_, id); };
  switch (event) {
    case ScreenEvent::Created:
      views_[i] = new FormWindow(screen, *this);
      dispatcher_.screenCreated(screen);
      armTimer();
      break;
    case ScreenEvent::Shown:
      forget();
      shownOrder_.push_back(id);
      if (views_[i] != nullptr && !ended()) views_[i]->showScreen();
      trim_.start();
      break;
    case ScreenEvent::Hidden:
      forget();
      if (views_[i] != nullptr) views_[i]->hide();
      break;
    case ScreenEvent::Closed:
      forget();
      dispatcher_.screenClosed(screen);
      sound_.screenClosed(id);
      if (FormWindow* v = views_[i]) {
        v->detach();
        v->hide();
        // The window may be the one whose event is being handled.
        std::erase_if(retired_, [](const QPointer<FormWindow>& r) { return r.isNull(); });
        retired_.emplace_back(v);
        v->deleteLater();
      }
      views_[i] = nullptr;
      break;
  }
}

FileUpdate QtHost::updateFile(const std::string& name, std::size_t limit, const FileChange& change) {
  return omok::updateFile(dataFolder_, name, limit, change);
}

void QtHost::warn(const std::string& text) {
  std::fprintf(stderr, "omok: %s\n", text.c_str());
}

void QtHost::quit() {
  if (ended()) return;
  dispatcher_.end();
  wake_.stop();
  sound_.end();
  for (FormWindow* v : views_)
    if (v != nullptr) v->hide();
  // A box may be open (the end came from outside, a signal): it answers as refused.
  for (int i = 0; i < 8; ++i) {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) break;
    box->done(QDialog::Rejected);
  }
  // Leaves the event loop once the running handler has returned; before the loop runs,
  // run() sees the end and does not enter it.
  if (running_) QCoreApplication::exit(0);
}

}  // namespace omok
