#include "ui/windows/FormWindow.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

#include "host/Delivery.h"
#include "host/KeyCodes.h"
#include "host/WindowPlace.h"
#include "ui/dialogs/DialogPlacement.h"
#include "ui/dialogs/FixedWindows.h"
#include "ui/windows/Fonts.h"
#include "ui/windows/Pictures.h"

namespace omok {

FormCanvas::FormCanvas(FormWindow& window) : QWidget(&window), window_(window) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);  // every key goes to the window
  setMouseTracking(false);
}

void FormCanvas::paintEvent(QPaintEvent* event) {
  // A paint shows the state as it is now, wherever it was asked for (a full repaint before a
  // box opens, a window passing over): what changed elsewhere since the last look is asked for
  // too, so that the next look compares with what the window really shows.
  if (window_.screen() != nullptr) {
    const QRegion elsewhere = changedSinceLastLook() - event->region();
    if (!elsewhere.isEmpty()) update(elsewhere);
  }
  QPainter p(this);
  paintState(p, event->region());
  lastPainted_ = event->region();
  ++paints_;
}

void FormCanvas::updateChanged() {
  if (window_.screen() == nullptr) {
    update();
    return;
  }
  // A window not yet on the screen is drawn whole once it is, and its first paint takes the
  // look; measuring the look's texts before then would hold up its mapping.
  const QWindow* handle = window_.windowHandle();
  if (handle == nullptr || !handle->isExposed()) return;
  const QRegion dirty = changedSinceLastLook();
  if (!dirty.isEmpty()) update(dirty);
}

QRegion FormCanvas::changedSinceLastLook() {
  const Screen* screen = window_.screen();
  return dirty_.changes(screen->controls, screen->surface, size(), screen->window.background, pressed_,
                        window_.host().pictures());
}

void FormCanvas::paintState(QPainter& p, const QRegion& area) {
  Screen* screen = window_.screen();
  if (screen == nullptr) {
    p.fillRect(rect(), Qt::black);
    return;
  }
  PictureCache& pictures = window_.host().pictures();
  const QImage& back =
      surface_.update(screen->surface, size(), devicePixelRatioF(), screen->window.background, pictures);
  paintScreen(p, *screen, back, area, pictures, pressed_);
}

void FormCanvas::mousePressEvent(QMouseEvent* event) {
  Screen* screen = window_.screen();
  if (screen == nullptr) return;
  const Input press{.kind = Input::Kind::Press,
                    .x = event->position().x(),
                    .y = event->position().y(),
                    .mainButton = event->button() == Qt::LeftButton};
  const Delivery d = receiverOf(screen, true, press, labelHitBox);
  if (!d) return;
  if (std::string button = pressedButton(*screen, d); !button.empty()) {
    pressed_ = std::move(button);
    repaint();
  }
  window_.host().dispatch(record::Command::delivered(screen->id(), d), [screen, d] { deliver(*screen, d); });
  // A dialog opened by the click may have taken the release.
  if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) && !pressed_.empty()) {
    pressed_.clear();
    update();
  }
}

void FormCanvas::mouseReleaseEvent(QMouseEvent* /*event*/) {
  if (pressed_.empty()) return;
  pressed_.clear();
  update();
}

bool FormCanvas::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    Screen* screen = window_.screen();
    const Control* hit = screen != nullptr ? controlAt(*screen, help->pos()) : nullptr;
    if (hit != nullptr && hit->enabled && !hit->tooltip.empty()) {
      QToolTip::showText(help->globalPos(), QString::fromStdString(hit->tooltip), this,
                         controlBox(*hit).toAlignedRect());
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

FormWindow::FormWindow(Screen& screen, WindowEvents& host)
    : QWidget(nullptr),
      screen_(&screen),
      host_(host),
      layout_(new QVBoxLayout(this)),
      menuBar_(nullptr),
      canvas_(new FormCanvas(*this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->setSizeConstraint(QLayout::SetFixedSize);
  layout_->addWidget(canvas_);
  // The canvas shows once the window is mapped (showScreen): a child shown with its window has
  // Qt start the accessibility bridge, a wait on the session bus, before it maps the window.
  // Its place in the layout, and so the window's size, stays meanwhile.
  QSizePolicy kept = canvas_->sizePolicy();
  kept.setRetainSizeWhenHidden(true);
  canvas_->setSizePolicy(kept);
  canvas_->hide();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_KeyCompression, false);
  keepUnmaximised(*this);
  syncWindow();
}

void FormWindow::detach() {
  screen_ = nullptr;
  canvas_->update();
}

void FormWindow::applyFlags() {
  const WindowLook& w = screen_->window;
  Qt::WindowFlags flags = Qt::Window;
  if (w.frameless) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (w.closeBox) flags |= Qt::WindowCloseButtonHint;
  }
  // A tool window is kept out of the task bar.
  if (!w.taskbar) flags |= Qt::Tool;
  const bool wasVisible = isVisible();
  setWindowFlags(flags);
  if (wasVisible) show();
  flagsApplied_ = true;
}

void FormWindow::addMenuItems(QWidget* into, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    const QString caption = QString::fromStdString(item.caption);
    if (!item.children.empty()) {
      QMenu* sub = new QMenu(caption, into);
      addMenuItems(sub, item.children);
      if (auto* bar = qobject_cast<QMenuBar*>(into))
        bar->addMenu(sub);
      else
        static_cast<QMenu*>(into)->addMenu(sub);
      continue;
    }
    QAction* action = new QAction(caption, into);
    into->addAction(action);
    const std::string name = item.name;
    connect(action, &QAction::triggered, this,
            [this, name] { forward({.kind = Input::Kind::Menu, .name = name}); });
  }
}

void FormWindow::buildMenus() {
  const std::vector<MenuItem>& menus = screen_->menus;
  // The bar takes its size from the application's font.
  if (!menus.empty()) Fonts::lookUp();
  // The old bar may be the sender of the event being handled: it goes later.
  QMenuBar* old = menuBar_;
  menuBar_ = nullptr;
  if (!menus.empty()) {
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    addMenuItems(menuBar_, menus);
  }
  layout_->setMenuBar(menuBar_);
  if (old != nullptr) {
    old->hide();
    old->deleteLater();
  }
  menusApplied_ = menus;
}

void FormWindow::syncWindow() {
  if (screen_ == nullptr) return;
  const WindowLook& w = screen_->window;
  if (!flagsApplied_ || w.frameless != applied_.frameless || w.closeBox != applied_.closeBox ||
      w.taskbar != applied_.taskbar)
    applyFlags();
  if (w.title != applied_.title || windowTitle().isEmpty())
    setWindowTitle(shownTitle(QString::fromStdString(w.title)));
  if (canvas_->size() != QSize(w.width, w.height)) canvas_->setFixedSize(qMax(1, w.width), qMax(1, w.height));
  if (w.cursor != applied_.cursor || !shownOnce_) {
    if (w.cursor.empty())
      canvas_->unsetCursor();
    else  // a pointer picture points with its top-left corner, as an arrow does, not its centre
      canvas_->setCursor(QCursor(host_.pictures().get(w.cursor), 0, 0));
  }
  if (screen_->menus != menusApplied_ || (menuBar_ == nullptr) != screen_->menus.empty()) buildMenus();
  if (!shownOnce_ || w.left != applied_.left || w.top != applied_.top || w.placed != applied_.placed ||
      w.width != applied_.width || w.height != applied_.height)
    place(w);
  applied_ = w;
}

void FormWindow::place(const WindowLook& w) {
  // The screen places its client area; the whole window, menu bar and frame included, is
  // centred where that area would be, and kept on the desktop.
  layout_->activate();
  const QSize client = sizeHint();
  const QMargins margins = frameMargins(*this);
  const QSize whole = client.grownBy(margins);
  const QScreen* display =
      QWidget::screen() != nullptr ? QWidget::screen() : QGuiApplication::primaryScreen();
  const QRect d = display != nullptr ? display->availableGeometry() : QRect();
  const DesktopArea frame = windowFrame({w.left, w.top, w.width, w.height}, w.placed, whole.width(),
                                        whole.height(), {d.left(), d.top(), d.width(), d.height()});
  resize(client);
  move(frame.left, frame.top);
  placedMargins_ = margins;
}

bool FormWindow::marginsChanged() const {
  return frameMargins(*this) != placedMargins_;
}

void FormWindow::showScreen() {
  syncWindow();
  shownOnce_ = true;
  show();
  canvas_->show();
  raise();
  activateWindow();
  setFocus(Qt::ActiveWindowFocusReason);
}

int FormWindow::keyCode(const QKeyEvent& event) {
  const int key = event.key();
  const bool keypad = event.modifiers() & Qt::KeypadModifier;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return letterKeyCode(static_cast<char>('A' + (key - Qt::Key_A)));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return digitKeyCode(key - Qt::Key_0, keypad);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kEnterKeyCode;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return kEscapeKeyCode;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    case Qt::Key_Hangul: return 21;
    case Qt::Key_Hangul_Hanja: return 25;
    case Qt::Key_Print: return 44;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_VolumeMute: return 173;
    case Qt::Key_VolumeDown: return 174;
    case Qt::Key_VolumeUp: return 175;
    case Qt::Key_MediaNext: return 176;
    case Qt::Key_MediaPrevious: return 177;
    case Qt::Key_MediaStop: return 178;
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaTogglePlayPause: return 179;
    default: break;
  }
  // A layout that types other letters (Hangul) still reports the key's Latin letter.
  const quint32 native = event.nativeVirtualKey();
  return native < 128 ? letterKeyCode(static_cast<char>(native)) : 0;
}

bool FormWindow::event(QEvent* event) {
  // The window manager's frame is known only once it has framed the window: place it again;
  // not while a maximise is being undone (see keepUnmaximised), when only the maximised size
  // may be drawn.
  const bool maximised = windowHandle() != nullptr && (windowHandle()->windowStates() & Qt::WindowMaximized);
  if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && screen_ != nullptr &&
      shownOnce_ && !maximised && marginsChanged())
    place(screen_->window);
  // Tab is a key like any other here, not a move of the focus.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QWidget::event(event);
}

void FormWindow::forward(const Input& input) {
  Screen* s = screen_;
  const Delivery d = receiverOf(s, s != nullptr, input);
  if (d) host_.dispatch(record::Command::delivered(s->id(), d), [s, d] { deliver(*s, d); });
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  // A held key repeats its press, as the desktop does.
  forward({.kind = Input::Kind::KeyDown, .code = keyCode(*event)});
}

void FormWindow::keyReleaseEvent(QKeyEvent* event) {
  // Every release counts, a key without a code too: letting go of any key means the player
  // stopped holding it.
  if (event->isAutoRepeat()) return;
  forward({.kind = Input::Kind::KeyUp, .code = keyCode(*event)});
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (screen_ == nullptr || host_.ended()) {
    event->accept();
    return;
  }
  // The screen decides; the flow closes the window if it wants to.
  event->ignore();
  forward({.kind = Input::Kind::DesktopClose});
}

}  // namespace omok
