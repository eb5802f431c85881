/*
 * Gives tests of the Qt windows what they need around a QtHost: files on disk, waits that keep
 * events flowing, an automatic responder for modal dialogs, and a screen flow worked by hand. A
 * test changes a screen through HandFlow, which updates its own slot and then reports the event to
 * the host; the host can ask back through the Flow and ScreenSet interfaces. What reaches a
 * RecordingScreen ends up as text in `events`, for the test to compare. The waits and the dialog
 * polling depend on Qt's event loop, so a QApplication must exist first.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/Flow.h"
#include "host/Screen.h"
#include "ui/windows/QtHost.h"

namespace omok::test {

// A multi-size .ico file of 32-bit images, one solid colour per size.
inline void writeIcon(const QString& path, const std::vector<std::pair<int, QColor>>& images) {
  QByteArray out;
  // ICO data is little-endian: the comma expressions run left to right, so the low byte goes out
  // first and 40 as a 16-bit value becomes 28 00 in hex.
  auto u8 = [&](int v) { out.append(static_cast<char>(v & 0xff)); };
  auto u16 = [&](int v) { u8(v), u8(v >> 8); };
  auto u32 = [&](qint64 v) { u16(static_cast<int>(v & 0xffff)), u16(static_cast<int>(v >> 16)); };
  u16(0), u16(1), u16(static_cast<int>(images.size()));
  std::vector<QByteArray> bodies;
  for (const auto& [size, color] : images) {
    QByteArray b;
    auto b8 = [&](int v) { b.append(static_cast<char>(v & 0xff)); };
    auto b16 = [&](int v) { b8(v), b8(v >> 8); };
    auto b32 = [&](qint64 v) { b16(static_cast<int>(v & 0xffff)), b16(static_cast<int>(v >> 16)); };
    // The mask has one bit per pixel, with each row padded to four bytes: size 16 gives 4 bytes,
    // size 48 gives 8.
    const int maskRow = ((size + 31) / 32) * 4;
    // The bitmap header is 40 bytes long. Its height is doubled because an icon counts the colour
    // rows and the mask rows together. For size 16 the data length is 1024 + 64 = 1088.
    b32(40), b32(size), b32(size * 2), b16(1), b16(32), b32(0), b32(size * size * 4 + maskRow * size);
    b32(0), b32(0), b32(0), b32(0);
    // Pixels are stored blue, green, red, alpha; 255 makes each one opaque.
    for (int i = 0; i < size * size; ++i) b8(color.blue()), b8(color.green()), b8(color.red()), b8(255);
    b.append(QByteArray(maskRow * size, '\0'));
    bodies.push_back(b);
  }
  // Image data starts after the 6-byte header and one 16-byte entry per image, at 38 for two
  // images. Each entry needs its body's length and offset, which is why the bodies are built
  // first.
  qint64 offset = 6 + 16 * static_cast<qint64>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int size = images[i].first;
    // Width and height have one byte each, so 256 is written as 0, which the format reads as 256.
    u8(size), u8(size), u8(0), u8(0), u16(1), u16(32), u32(bodies[i].size()), u32(offset);
    offset += bodies[i].size();
  }
  for (const QByteArray& b : bodies) out.append(b);
  QFile f(path);
  // A failed assertion returns from this helper only; the calling test runs on unless it checks
  // for the failure.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(out);
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Handles events for at least `ms` milliseconds instead of sleeping, so timers and repaints go on
// meanwhile.
inline void waitMs(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

inline bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  // The condition is tested before the clock, so one that already holds succeeds without handling
  // any event, even with a timeout of 0.
  while (!done()) {
    if (t.elapsed() > timeoutMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// Answers the modal dialogs as they open, after holding each one open for a while.
class DialogAnswerer {
 public:
  struct Seen {
    QString title, text;
  };
  // `answer` runs on the open dialog; the default presses its default button or accepts it.
  explicit DialogAnswerer(int holdMs = 0, std::function<void(QDialog&)> answer = {})
      : holdMs_(holdMs), answer_(std::move(answer)) {
    poll_.setInterval(5);
    // A modal dialog blocks its caller but runs an event loop of its own, in which this timer
    // still fires. The answerer must therefore exist before the dialog is opened.
    QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
    poll_.start();
  }
  std::vector<Seen> seen;
  std::function<void()> whileOpen;  // runs once per dialog, just before it is answered

 private:
  void look() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) {
      // Forgetting the dialog once none is showing makes the next one count as new, even if it is
      // created at the same address.
      current_ = nullptr;
      return;
    }
    // First sight of this dialog: the hold time starts here and the dialog is recorded once,
    // however many polls follow while it is held.
    if (dialog != current_) {
      current_ = dialog;
      opened_.start();
      QString text;
      if (auto* box = qobject_cast<QMessageBox*>(dialog)) text = box->text();
      if (auto* in = qobject_cast<QInputDialog*>(dialog)) text = in->labelText();
      seen.push_back({dialog->windowTitle(), text});
    }
    if (opened_.elapsed() < holdMs_) return;
    if (whileOpen) whileOpen();
    // Cleared before answering, because the answer may destroy the dialog or open another. A
    // dialog that stays open after its answer is recorded and held afresh.
    current_ = nullptr;
    if (answer_) {
      answer_(*dialog);
    } else if (auto* box = qobject_cast<QMessageBox*>(dialog); box != nullptr && box->defaultButton()) {
      box->defaultButton()->click();
    } else {
      dialog->accept();
    }
  }
  int holdMs_;
  std::function<void(QDialog&)> answer_;
  QTimer poll_;
  QDialog* current_ = nullptr;
  QElapsedTimer opened_;
};

// A screen that writes down every event it gets.
class RecordingScreen : public Screen {
 public:
  RecordingScreen(FormId id, ScreenContext context) : Screen(id, context) {
    window.title = "시험";
    window.width = 160;
    window.height = 120;
    window.background = {0, 0, 255};
  }
  void clickBackground() override { events.push_back("background"); }
  void keyDown(int code) override { events.push_back("down " + std::to_string(code)); }
  void keyUp(int code) override { events.push_back("up " + std::to_string(code)); }
  void menu(const std::string& name) override { events.push_back("menu " + name); }
  void closeBox() override { events.push_back("closebox"); }
  Control& add(Control c, std::function<void()> onClick = {}) {
    // The name is copied into the handler before `c` is moved from on the next line.
    if (!onClick) onClick = [this, name = c.name] { events.push_back("click " + name); };
    return addControl(std::move(c), std::move(onClick));
  }
  Timer& timer(std::string name, int ms, std::function<void()> onTick) {
    return addTimer(std::move(name), ms, true, std::move(onTick));
  }
  using Screen::host;
  std::vector<std::string> events;
};

// Just enough screen flow to drive the host: screens made, shown, hidden and closed by hand.
class HandFlow final : public Flow, public ScreenSet {
 public:
  // The host keeps working with this flow until the destructor shuts it down. That happens in the
  // destructor's body, while the screens still exist.
  explicit HandFlow(QtHost& host) : host_(host) { host_.attach(*this); }
  ~HandFlow() override { host_.shutdown(); }
  void handOver(HandOver, const HandOverValues&) override {}
  ScreenState state(FormId id) const override {
    const auto& s = screens_[formIndex(id)];
    // An empty slot means None whatever `shown_` says.
    return !s ? ScreenState::None : shown_[formIndex(id)] ? ScreenState::Shown : ScreenState::Hidden;
  }
  Screen* screen(FormId id) override { return screens_[formIndex(id)].get(); }
  int storyChapter() const override { return chapter_; }
  std::vector<Screen*> liveScreens() override {
    std::vector<Screen*> live;
    for (auto& s : screens_)
      if (s) live.push_back(s.get());
    return live;
  }
  void collectClosed() override { closed_.clear(); }

  RecordingScreen& create(FormId id = FormId::Help) {
    // Use an id without a live screen: the assignment destroys what the slot held and sends no
    // Closed event. The slot is filled before the host is told, so screen(id) already finds the
    // new screen.
    auto& s = screens_[formIndex(id)];
    s = std::make_unique<RecordingScreen>(id, ScreenContext{host_, *this});
    host_.screenChanged(id, ScreenEvent::Created, *s);
    return *s;
  }
  void show(FormId id = FormId::Help) {
    // The flag changes before the event, so a host that calls state() while handling it gets the
    // new state. The screen must have been created.
    shown_[formIndex(id)] = true;
    host_.screenChanged(id, ScreenEvent::Shown, *screens_[formIndex(id)]);
  }
  void hide(FormId id = FormId::Help) {
    shown_[formIndex(id)] = false;
    host_.screenChanged(id, ScreenEvent::Hidden, *screens_[formIndex(id)]);
  }
  void close(FormId id = FormId::Help) {
    auto& s = screens_[formIndex(id)];
    // The host is told while the slot still owns the screen. Ownership then passes to `closed_`,
    // which keeps the screen alive until collectClosed(), so a close from within the screen's own
    // handler does not destroy it there.
    host_.screenChanged(id, ScreenEvent::Closed, *s);
    shown_[formIndex(id)] = false;
    closed_.push_back(std::move(s));
  }

 private:
  QtHost& host_;
  int chapter_ = 0;
  std::array<std::unique_ptr<RecordingScreen>, kFormCount> screens_;
  std::array<bool, kFormCount> shown_{};
  std::vector<std::unique_ptr<RecordingScreen>> closed_;
};

inline Control makeControl(std::string name, ControlKind kind, double left, double top, double width,
                           double height) {
  Control c;
  c.name = std::move(name);
  c.kind = kind;
  c.left = left, c.top = top, c.width = width, c.height = height;
  return c;
}

// Compares channel by channel and ignores alpha; with the default tolerance, 247 still matches 255
// but 246 does not.
inline bool near(QColor a, QColor b, int tolerance = 8) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace omok::test
