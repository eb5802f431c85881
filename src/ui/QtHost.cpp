#include "ui/QtHost.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <utility>

#include "host/Query.h"
#include "host/Screen.h"
#include "host/WorkingFiles.h"
#include "ui/DialogPlacement.h"
#include "ui/Drawing.h"
#include "ui/FormWindow.h"

namespace omok {

namespace {

// The desktop rectangles of the screen's visible bars that lie over its picture cells (the
// strike bars along a line of five), each with the cells it touches: what a box should not hide.
std::vector<QRect> barsOverCells(FormWindow& owner) {
  std::vector<QRect> zones;
  const Screen* screen = owner.screen();
  if (screen == nullptr) return zones;
  const QPoint origin = owner.canvas()->mapToGlobal(QPoint(0, 0));
  for (const Control& bar : screen->controls) {
    if (bar.kind != ControlKind::Bar || !bar.visible) continue;
    const QRectF barBox(bar.left, bar.top, bar.width, bar.height);
    QRectF zone;
    for (const Control& cell : screen->controls)
      if (cell.kind == ControlKind::Picture && cell.visible) {
        const QRectF cellBox(cell.left, cell.top, cell.width, cell.height);
        if (cellBox.intersects(barBox.adjusted(-1, -1, 1, 1))) zone |= cellBox;
      }
    if (!zone.isEmpty()) zones.push_back((zone | barBox).toAlignedRect().translated(origin));
  }
  return zones;
}

// Centres a dialog on its owner's whole window, frame included, clear of `keepClear`; on the
// desktop when no window shows.
void placeDialog(QDialog& dialog, FormWindow* owner, const std::vector<QRect>& keepClear) {
  if (owner == nullptr || !owner->isVisible()) {
    // No window shows yet: the middle of the desktop.
    if (const QScreen* display = QGuiApplication::primaryScreen())
      dialog.move(dialogPosition(dialog.size(), display->availableGeometry(), display->availableGeometry(),
                                 {}, display->availableGeometry()));
    return;
  }
  const QRect ownerFrame = owner->frameGeometry();
  // The dialog's own frame is not known before it is shown: the window manager frames it as it
  // frames its owner.
  const QSize frame = dialog.size().grownBy(frameMargins(*owner));
  const QScreen* display = static_cast<QWidget*>(owner)->screen();
  const QRect desktop = display != nullptr ? display->availableGeometry() : QRect();
  const QRect client(owner->canvas()->mapToGlobal(QPoint(0, 0)), owner->canvas()->size());
  dialog.move(dialogPosition(frame, ownerFrame, client, keepClear, desktop));
}

}  // namespace

QtHost::QtHost(QString assetFolder, QString dataFolder)
    : folder_(assetFolder),
      dataFolder_(dataFolder.isEmpty() ? assetFolder : std::move(dataFolder)),
      pictures_(assetFolder),
      rng_(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
           std::random_device{}()) {
  elapsed_.start();
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &QtHost::timerDue);
  dispatcher_.afterEvent([this] { afterEvent(); });
  // The program ends by quit() alone, never because a window was hidden or closed.
  QApplication::setQuitOnLastWindowClosed(false);
}

QtHost::~QtHost() {
  shutdown();
}

std::int64_t QtHost::clockMs() const {
  if (frozen_) return *frozen_;
  return elapsed_.elapsed() - offset_;
}

void QtHost::keepRecord(record::SessionRecord& record) {
  record_ = &record;
}

void QtHost::enterHandler(std::int64_t at) {
  offset_ = elapsed_.elapsed() - at;
  frozen_ = at;
}

void QtHost::leaveHandler() {
  if (!frozen_) return;
  offset_ = elapsed_.elapsed() - *frozen_;
  frozen_.reset();
}

std::int64_t QtHost::eventTime() const {
  std::int64_t at = clockMs();
  // A tick overdue but not yet run comes after this instant, here as in the replay.
  if (const std::optional<std::int64_t> due = dispatcher_.nextDue(); due && !ended())
    at = std::min(at, *due - 1);
  return at;
}

void QtHost::endRecord() {
  if (record_ != nullptr) record_->finish(depth() > 0 || ended() ? clockMs() : eventTime());
}

bool QtHost::dispatch(const record::Command& event, const std::function<void()>& handler) {
  if (record_ == nullptr) return dispatcher_.dispatch(handler);
  if (ended() || depth() > 0) return false;
  const std::int64_t at = eventTime();
  enterHandler(at);
  record_->eventStarted(at);
  dispatcher_.dispatch(handler);
  record_->eventDone(event);
  if (ended()) endRecord();
  leaveHandler();
  return true;
}

void QtHost::shutdown() {
  endRecord();
  wake_.stop();
  for (auto& m : music_) m.reset();
  musicWanted_.fill(std::nullopt);
  for (FormWindow*& v : views_) {
    if (v == nullptr) continue;
    v->detach();
    delete v;
    v = nullptr;
  }
  for (QPointer<FormWindow>& v : retired_) delete v.data();
  retired_.clear();
  screens_.fill(nullptr);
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
  // Timers the handler started so far count from now, and those falling due while the dialog
  // is open are dropped on time rather than piling up for afterwards.
  dispatcher_.syncTimers();
  armTimer();
  repaintAll();
}

void QtHost::armTimer() {
  const std::optional<std::int64_t> due = dispatcher_.nextDue();
  if (ended() || !due) {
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
    enterHandler(*due);
    dispatcher_.runDue(*due, Dispatcher::Lateness::Exact, {});
    if (ended()) endRecord();
    leaveHandler();
  }
  armTimer();
}

void QtHost::timerDue() {
  if (ended()) return;
  if (record_ != nullptr) return runDueOnGameTime();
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
  FormWindow* owner = dialogParent();
  const std::vector<QRect> keepClear = owner != nullptr ? barsOverCells(*owner) : std::vector<QRect>{};
  PlacedDialog<QMessageBox> box(owner, [&](QDialog& d) { placeDialog(d, owner, keepClear); });
  const HeldKeyFilter heldKeys(box);
  box.setWindowTitle(QString::fromStdString(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(displayText(text));
  box.setIcon(QMessageBox::NoIcon);
  QPushButton* yes = nullptr;
  if (buttons == Buttons::Ok) {
    QPushButton* ok = box.addButton(QStringLiteral("확인"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
  } else {
    yes = box.addButton(QStringLiteral("예"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("아니요"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
  }
  box.exec();
  const Answer answer = buttons == Buttons::Ok                   ? Answer::Ok
                        : !ended() && box.clickedButton() == yes ? Answer::Yes
                                                                 : Answer::No;
  if (record_ != nullptr && !ended())
    record_->answer({answer == Answer::Ok    ? record::QueuedAnswer::Kind::Ok
                     : answer == Answer::Yes ? record::QueuedAnswer::Kind::Yes
                                             : record::QueuedAnswer::Kind::No});
  return answer;
}

std::optional<std::string> QtHost::input(const std::string& prompt, const std::string& title,
                                         const std::string& defaultText) {
  if (ended()) return std::nullopt;
  beforeDialog();
  FormWindow* owner = dialogParent();
  PlacedDialog<QInputDialog> dialog(owner, [&](QDialog& d) { placeDialog(d, owner, {}); });
  const HeldKeyFilter heldKeys(dialog);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(QString::fromStdString(title));
  dialog.setLabelText(displayText(prompt));
  dialog.setTextValue(QString::fromStdString(defaultText));
  dialog.setOkButtonText(QStringLiteral("확인"));
  dialog.setCancelButtonText(QStringLiteral("취소"));
  if (auto* edit = dialog.findChild<QLineEdit*>()) edit->selectAll();
  const int result = dialog.exec();
  if (ended()) return std::nullopt;
  std::optional<std::string> typed;
  if (result == QDialog::Accepted) typed = dialog.textValue().toStdString();
  if (record_ != nullptr)
    record_->answer(typed ? record::QueuedAnswer{record::QueuedAnswer::Kind::Text, *typed}
                          : record::QueuedAnswer{record::QueuedAnswer::Kind::Cancel});
  return typed;
}

double QtHost::random() {
  const double r = static_cast<double>(rng_() >> 11) * 0x1.0p-53;  // 53 random bits: [0, 1)
  if (record_ != nullptr) record_->random(r);
  return r;
}

DateTime QtHost::now() {
  const QDateTime t = QDateTime::currentDateTime();
  const DateTime d{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute()};
  if (record_ != nullptr) record_->date(d, clockMs());
  return d;
}

namespace {

QSize desktopSize() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s != nullptr ? s->availableGeometry().size() : QSize(1024, 768);
}

}  // namespace

int QtHost::desktopWidth() {
  const QSize size = desktopSize();
  if (record_ != nullptr) record_->desktop(size.width(), size.height(), clockMs());
  return size.width();
}

int QtHost::desktopHeight() {
  const QSize size = desktopSize();
  if (record_ != nullptr) record_->desktop(size.width(), size.height(), clockMs());
  return size.height();
}

void QtHost::screenChanged(FormId id, ScreenEvent event, Screen& screen) {
  const int i = formIndex(id);
  auto forget = [&] { std::erase(shownOrder_, id); };
  switch (event) {
    case ScreenEvent::Created:
      screens_[i] = &screen;
      views_[i] = new FormWindow(screen, *this);
      dispatcher_.screenCreated(screen);
      armTimer();
      break;
    case ScreenEvent::Shown:
      forget();
      shownOrder_.push_back(id);
      if (views_[i] != nullptr && !ended()) views_[i]->showScreen();
      break;
    case ScreenEvent::Hidden:
      forget();
      if (views_[i] != nullptr) views_[i]->hide();
      break;
    case ScreenEvent::Closed:
      forget();
      dispatcher_.screenClosed(screen);
      music_[i].reset();
      musicWanted_[i].reset();
      if (FormWindow* v = views_[i]) {
        v->detach();
        v->hide();
        // The window may be the one whose event is being handled.
        std::erase_if(retired_, [](const QPointer<FormWindow>& r) { return r.isNull(); });
        retired_.emplace_back(v);
        v->deleteLater();
      }
      views_[i] = nullptr;
      screens_[i] = nullptr;
      break;
  }
}

void QtHost::playMusic(FormId owner, const std::string& file) {
  if (ended() || !musicEnabled_) return;
  // Started once the event loop has run again: the window the handler shows comes first, the
  // synthesiser's set-up after it.
  musicWanted_[formIndex(owner)] = file;
  if (!musicDue_) {
    musicDue_ = true;
    QTimer::singleShot(0, this, [this] { startWantedMusic(); });
  }
}

void QtHost::startWantedMusic() {
  musicDue_ = false;
  for (int i = 0; i < kFormCount; ++i) {
    std::optional<std::string> file = std::exchange(musicWanted_[i], std::nullopt);
    if (!file || ended() || !musicEnabled_) continue;
    auto& m = music_[i];
    if (!m) m = std::make_unique<Music>(folder_);
    m->play(*file);
  }
}

std::optional<std::string> QtHost::readFile(const std::string& name) {
  std::optional<std::string> content = readWholeFile(QFile::encodeName(dataFolder_).toStdString(), name);
  if (record_ != nullptr) record_->fileRead(name, content, clockMs());
  return content;
}

bool QtHost::writeFile(const std::string& name, const std::string& content) {
  const bool written = replaceFile(QFile::encodeName(dataFolder_).toStdString(), name, content);
  if (written && record_ != nullptr) record_->fileWritten(name, content);
  return written;
}

void QtHost::quit() {
  if (ended()) return;
  dispatcher_.end();
  wake_.stop();
  for (auto& m : music_) m.reset();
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
