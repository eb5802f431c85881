#include "ui/dialogs/HeldKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>

namespace omok {

HeldKeyFilter::HeldKeyFilter() {
  qApp->installEventFilter(this);
}

HeldKeyFilter::~HeldKeyFilter() {
  qApp->removeEventFilter(this);
}

HeldKeyFilter::Box::Box(HeldKeyFilter* filter, QDialog& dialog) : filter_(filter) {
  if (filter_ == nullptr) return;
  filter_->box_ = &dialog;
  filter_->keys_.boxOpened();
}

HeldKeyFilter::Box::~Box() {
  if (filter_ == nullptr) return;
  filter_->box_ = nullptr;
  filter_->keys_.boxClosed();
}

std::string HeldKeyFilter::keyName(const QKeyEvent& key) {
  // The same place goes down as one key and up as another when a modifier changes meanwhile
  // ("1" and "!"): the scan code names the place.
  if (key.nativeScanCode() != 0) return "scan " + std::to_string(key.nativeScanCode());
  return "key " + std::to_string(key.key());
}

bool HeldKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  // Seen as the widgets get it (the window system hands it to their window first), from the
  // one with the focus up to its window, each in turn.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const std::string name = keyName(*key);
  if (type == QEvent::KeyPress) keys_.down(name, key->isAutoRepeat());
  const bool toBox = box_ != nullptr && (widget == box_ || box_->isAncestorOf(widget));
  const bool kept = toBox && keys_.keptFromBox(name);
  if (type == QEvent::KeyRelease && !key->isAutoRepeat()) keys_.up(name);
  return kept;
}

}  // namespace omok
