#include "ui/clock/FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace omok {

namespace {

class FirstExposure final : public QObject {
 public:
  // A child of the context: gone with it, and with it the watch.
  FirstExposure(QObject& context, std::function<void()> then) : QObject(&context), then_(std::move(then)) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Expose) return false;
    auto* window = qobject_cast<QWindow*>(watched);
    if (window == nullptr || !window->isExposed()) return false;
    QCoreApplication::instance()->removeEventFilter(this);
    // The window draws its frame while it handles this event; the work comes after.
    QTimer::singleShot(0, parent(), std::move(then_));
    deleteLater();
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

void afterFirstFrame(QObject& context, std::function<void()> then) {
  new FirstExposure(context, std::move(then));
}

}  // namespace omok
