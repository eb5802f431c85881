#pragma once

#include <QDialog>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QShowEvent>
#include <functional>
#include <utility>
#include <vector>

namespace omok {

// The window manager's frame around a top-level window's client area (zero before it is framed).
QMargins frameMargins(const QWidget& window);

// The top-left corner of a dialog's frame of size `frame`: centred on its owner's whole window
// when that keeps clear of `keepClear`; else over the owner's part away from it, else beside
// the owner. Every place stays on `desktop`.
QPoint dialogPosition(QSize frame, QRect owner, QRect ownerClient, const std::vector<QRect>& keepClear,
                      QRect desktop);

// A dialog that places itself as it is shown, before it reaches the screen.
template <class Dialog>
class PlacedDialog final : public Dialog {
 public:
  explicit PlacedDialog(QWidget* parent, std::function<void(QDialog&)> place)
      : Dialog(parent), place_(std::move(place)) {}

 protected:
  void showEvent(QShowEvent* event) override {
    Dialog::showEvent(event);  // the dialog takes its final size here
    if (place_) place_(*this);
  }

 private:
  std::function<void(QDialog&)> place_;
};

}  // namespace omok
