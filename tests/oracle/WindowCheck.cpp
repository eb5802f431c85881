/*
 * Grabs the client area a window holds and compares it with a new drawing of the same screen
 * state. compare first calls settle so that pending paints have landed, then goes through the
 * visible windows and stops at the first that differs, printing the area and the controls lying
 * over it. That result stays in failed_, and later calls return false at once.
 */
#include "oracle/WindowCheck.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QWindow>
#include <cstdio>

#include "ui/windows/DirtyRegion.h"
#include "ui/windows/Drawing.h"
#include "ui/windows/FormWindow.h"

namespace omok::oracle {

namespace {

// The client area as the window system holds it: on the offscreen platform, the window's
// backing store, which only the window's own paints write.
QImage heldImage(FormWindow& window) {
  FormCanvas& canvas = *window.canvas();
  // The grab takes window coordinates, so the canvas's offset inside the window is needed to leave
  // out whatever surrounds it.
  const QPoint at = canvas.mapTo(&window, QPoint(0, 0));
  QScreen* screen = window.windowHandle() != nullptr ? window.windowHandle()->screen() : nullptr;
  // The null image is 0 by 0, so compare reports a size mismatch instead of passing the window.
  if (screen == nullptr) return {};
  return screen->grabWindow(window.winId(), at.x(), at.y(), canvas.width(), canvas.height()).toImage();
}

struct Difference {
  long pixels = 0;
  QRect box;
};

// Both images must have the same size and 32-bit pixels, which compare sees to beforehand. The
// alpha byte is left out of the comparison.
Difference differences(const QImage& a, const QImage& b) {
  Difference d;
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      if (qRed(ra[x]) != qRed(rb[x]) || qGreen(ra[x]) != qGreen(rb[x]) || qBlue(ra[x]) != qBlue(rb[x])) {
        ++d.pixels;
        // Uniting with a null rectangle gives the other one, so the first pixel starts the box.
        // Pixels at 3,4 and 10,6 give a box at 3,4 of 8x3.
        d.box |= QRect(x, y, 1, 1);
      }
  }
  return d;
}

}  // namespace

// Two rounds in a row without a change in the paint counts end the wait, and fifty rounds bound it
// for a window that keeps repainting. Rounds that paint 3, 1, 0 and 0 times end it after the
// fourth.
void WindowCheck::settle() {
  // A paint may ask for another (what changed elsewhere meanwhile): until no paint is left.
  for (int quiet = 0, round = 0; quiet < 2 && round < 50; ++round) {
    long paints = 0;
    for (int i = 0; i < kFormCount; ++i)
      if (FormWindow* v = host_.view(formAt(i))) paints += v->canvas()->paintCount();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    long after = 0;
    for (int i = 0; i < kFormCount; ++i)
      if (FormWindow* v = host_.view(formAt(i))) after += v->canvas()->paintCount();
    // Testing for equality also catches a sum that falls because a window went away during the
    // round.
    quiet = after == paints ? quiet + 1 : 0;
  }
}

bool WindowCheck::compare(const std::string& where) {
  if (failed_) return false;
  settle();
  for (int i = 0; i < kFormCount; ++i) {
    FormWindow* window = host_.view(formAt(i));
    if (window == nullptr || !window->isVisible() || window->screen() == nullptr) continue;
    FormCanvas& canvas = *window->canvas();
    const QImage held = heldImage(*window).convertToFormat(QImage::Format_RGB32);
    // The pressed control and the pixel ratio are taken from the live canvas; without them a
    // button held down or a scaled display would show up as a difference.
    const QImage fresh = drawScreen(*window->screen(), canvas.size(), canvas.devicePixelRatioF(),
                                    QImage::Format_RGB32, host_.pictures(), canvas.pressed())
                             .convertToFormat(QImage::Format_RGB32);
    // Counted before the comparison, so the window that differs is in the total too.
    ++compared_;
    if (held.size() != fresh.size()) {
      std::fprintf(stderr, "%s: %s is %dx%d on screen but %dx%d drawn afresh\n", where.c_str(),
                   formName(formAt(i)).c_str(), held.width(), held.height(), fresh.width(), fresh.height());
      failed_ = true;
      return false;
    }
    const Difference d = differences(held, fresh);
    if (d.pixels == 0) continue;
    std::fprintf(stderr, "%s: %s differs from a fresh drawing in %ld pixels, within %d,%d %dx%d\n",
                 where.c_str(), formName(formAt(i)).c_str(), d.pixels, d.box.x(), d.box.y(), d.box.width(),
                 d.box.height());
    for (const Control& c : window->screen()->controls)
      if (c.visible && controlExtent(c, host_.pictures()).intersects(d.box))
        std::fprintf(stderr, "  over it: %s at %g,%g %gx%g \"%s\"\n", c.name.c_str(), c.left, c.top, c.width,
                     c.height, c.picture.c_str());
    if (!keepFolder_.isEmpty()) {
      QDir().mkpath(keepFolder_);
      const QString stem = QDir(keepFolder_).filePath(QString::fromStdString(formName(formAt(i))));
      held.save(stem + QStringLiteral("-held.png"));
      fresh.save(stem + QStringLiteral("-fresh.png"));
      std::fprintf(stderr, "the two pictures: %s-held.png and -fresh.png\n", qPrintable(stem));
    }
    failed_ = true;
    return false;
  }
  return true;
}

}  // namespace omok::oracle
