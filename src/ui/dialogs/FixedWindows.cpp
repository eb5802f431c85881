#include "ui/dialogs/FixedWindows.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace omok {

namespace {

// Qt asks the compositor for a new state and takes it only when the compositor answers; a
// request made before that answer is dropped, and the compositor kills a client that answers
// its maximised size with any other. So a maximise is let through and undone: when it is asked
// for, the native window may take any size; once it has taken the maximised size and drawn it,
// the normal state is asked for; when the compositor has made it normal again, the window is
// fixed again.
class Unmaximised final : public QObject {
 public:
  explicit Unmaximised(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange))
      watch(window_.windowHandle());
    // Resized to the maximised size: undone once this resize is handled and drawn.
    if (watched == &window_ && event->type() == QEvent::Resize && freed_ && !undoing_ && maximised()) {
      undoing_ = true;
      QTimer::singleShot(0, this, [this] {
        undoing_ = false;
        if (native_ == nullptr || !maximised()) return;
        window_.repaint();  // the maximised size reaches the compositor before the request below
        native_->setWindowStates(native_->windowStates() & ~Qt::WindowMaximized);
      });
    }
    // The compositor made the window normal again.
    if (watched == native_ && event->type() == QEvent::WindowStateChange && freed_ && !maximised()) {
      freed_ = false;
      native_->setMinimumSize(window_.minimumSize());
      native_->setMaximumSize(window_.maximumSize());
    }
    return false;
  }

 private:
  bool maximised() const { return native_ != nullptr && (native_->windowStates() & Qt::WindowMaximized); }

  void watch(QWindow* native) {
    if (native == nullptr || native == native_) return;
    if (native_ != nullptr) {
      disconnect(native_, nullptr, this, nullptr);
      native_->removeEventFilter(this);
    }
    native_ = native;
    native->installEventFilter(this);
    // Asked for: from here the native window may take the size the compositor gives it.
    connect(native, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
      if ((state & Qt::WindowMaximized) && !freed_) {
        freed_ = true;
        native_->setMinimumSize(QSize(0, 0));
        native_->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
      }
    });
  }

  QWidget& window_;
  QPointer<QWindow> native_;
  bool freed_ = false;    // the native window may take any size
  bool undoing_ = false;  // the normal state is about to be asked for
};

// Qt's Wayland decoration (Qt 6.4): the bar is the window's width and 3 pixels on each side;
// the title, 14 pixels high in the application's font, is centred on the width that font
// gives it at its own size, and cut 77 pixels from the bar's right end, where the minimise,
// maximise and close buttons begin.
constexpr int kBarOverhang = 2 * 3;
constexpr int kButtonsWidth = 77;
constexpr int kTitlePixels = 14;

// A window manager on X11 draws the title in a font of its own beside an icon and its buttons,
// and cuts what does not fit (openbox and xfwm4 drop its middle, or all of a short one). Its
// font is not known here: the title is taken in the application's font, bold, a size larger,
// beside room for an icon and four buttons of a common theme. (Openbox's default theme needs
// some 120 pixels beside the title taken at its own size.)
constexpr int kX11TitleScale = 115;
constexpr int kX11DecorationRoom = 130;

}  // namespace

QString shownTitle(const QString& title) {
  return title.isEmpty() ? QStringLiteral("토롱오목") : title;
}

void keepUnmaximised(QWidget& window) {
  // Without CustomizeWindowHint a window type brings its default buttons back.
  window.setWindowFlags((window.windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowMaximizeButtonHint);
  new Unmaximised(window);
}

int widthShowingTitle(const QString& title, int width) {
  if (title.isEmpty()) return width;
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int advance = QFontMetrics(bold).horizontalAdvance(title);
    return std::max(width, advance * kX11TitleScale / 100 + kX11DecorationRoom);
  }
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return width;
  QFont shown = QApplication::font();
  shown.setPixelSize(kTitlePixels);
  const int drawn = QFontMetrics(shown).horizontalAdvance(title);
  const int centredOn = QFontMetrics(QApplication::font()).horizontalAdvance(title);
  // The title's right end, (bar - centredOn) / 2 + drawn, stays left of bar - kButtonsWidth.
  const int bar = 2 * kButtonsWidth + 2 * drawn - centredOn + 2;
  return std::max(width, bar - kBarOverhang);
}

}  // namespace omok
