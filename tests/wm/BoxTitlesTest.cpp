#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "FrameExtents.h"
#include "ui/dialogs/Dialogs.h"

namespace omok {
namespace {

// The pixels of a title bar that are not its background: the title's letters, the icon and the
// buttons. Each row's commonest colour is taken as the bar's there (themes shade the bar
// from top to bottom).
int inkOf(const QImage& bar) {
  int ink = 0;
  for (int y = 0; y < bar.height(); ++y) {
    std::map<QRgb, int> counts;
    for (int x = 0; x < bar.width(); ++x) ++counts[bar.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (const auto& [colour, n] : counts)
      if (n > most) most = n, background = colour;
    for (int x = 0; x < bar.width(); ++x) {
      const QRgb p = bar.pixel(x, y);
      const int diff = std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                       std::abs(qBlue(p) - qBlue(background));
      if (diff > 90) ++ink;
    }
  }
  return ink;
}

struct Bar {
  int ink = 0, boxWidth = 0;
  std::string missed;  // why no bar was seen
};

// The title bar of the box `open` opens, as the window manager has drawn it on the desktop once
// it has framed the box and some time has passed for drawing the frame; then the box is closed.
Bar titleBar(const std::function<void()>& open) {
  Bar bar;
  QElapsedTimer framed, opened;
  QTimer poll;
  poll.setInterval(20);
  QElapsedTimer started;
  started.start();
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
      // A box that never became the active one: closed unseen rather than waited for.
      if (started.elapsed() > 30000)
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* d = qobject_cast<QDialog*>(w); d != nullptr && d->isVisible()) {
            bar.missed = "the box never became the active window";
            d->reject();
          }
      return;
    }
    if (!opened.isValid()) opened.start();
    const QRect inside = box->geometry();
    const std::optional<FrameExtents> e = frameExtents(box->winId());
    const QRect frame = e ? inside.marginsAdded(QMargins(e->left, e->top, e->right, e->bottom)) : inside;
    if (inside.top() <= frame.top()) {
      // Never framed: no title bar to look at.
      if (opened.elapsed() > 20000) {
        opened.invalidate();
        bar.missed = "the box was never framed: at " + std::to_string(inside.x()) + "," +
                     std::to_string(inside.y()) + ", its frame at " + std::to_string(frame.x()) + "," +
                     std::to_string(frame.y());
        box->reject();
      }
      return;
    }
    if (!framed.isValid()) framed.start();
    if (framed.elapsed() < 300) return;
    const QImage shot =
        QGuiApplication::primaryScreen()
            ->grabWindow(0, frame.left(), frame.top(), frame.width(), inside.top() - frame.top())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    bar = {inkOf(shot), frame.width(), {}};
    framed.invalidate();
    opened.invalidate();
    box->reject();
  });
  poll.start();
  open();
  return bar;
}

// Titles the game's boxes show, from short to long. A long text makes the box wide enough for
// any title: the same title drawn there is the whole one.
const char* const kTitles[] = {"no",
                               "^^",
                               "good",
                               "골라",
                               "흰트",
                               "치트키",
                               "통신접속",
                               "필살기사용",
                               "사용법안내",
                               "애철한질문",
                               "흐흠..보는게 신상에 좋은데-_-"};

struct BoxKind {
  const char* what;
  std::function<void(const QString& title, const QString& text)> open;
};

TEST(BoxTitles, EveryBoxShowsItsWholeTitle) {
  const BoxKind kinds[] = {
      {"message box",
       [](const QString& title, const QString& text) { showMessage({}, title, text, Buttons::Ok); }},
      {"text box", [](const QString& title, const QString& text) { askText({}, text, title, {}); }},
  };
  const QString wide = QString(40, QChar(0xAC00));
  for (const BoxKind& kind : kinds)
    for (const char* t : kTitles) {
      const QString title = QString::fromUtf8(t);
      const Bar own = titleBar([&] { kind.open(title, QStringLiteral("글")); });
      const Bar whole = titleBar([&] { kind.open(title, wide); });
      ASSERT_GT(whole.ink, 0) << kind.what << " " << t << ": no title bar seen: " << whole.missed;
      ASSERT_GT(own.ink, 0) << kind.what << " " << t << ": no title bar seen: " << own.missed;
      EXPECT_GE(own.ink * 100, whole.ink * 97)
          << kind.what << " " << t << ": " << own.ink << " pixels of ink at " << own.boxWidth << " px wide, "
          << whole.ink << " at " << whole.boxWidth << " px";
    }
}

}  // namespace
}  // namespace omok
