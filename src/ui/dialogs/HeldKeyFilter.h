#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <string>

#include "host/HeldKeys.h"

class QKeyEvent;

namespace omok {

// The desktop's keys fed to the host's rule of held keys: every key going down or up in the
// program is watched, and while a box is open the keys the rule keeps from it do not reach it.
class HeldKeyFilter final : public QObject {
 public:
  HeldKeyFilter();
  ~HeldKeyFilter() override;
  HeldKeyFilter(const HeldKeyFilter&) = delete;
  HeldKeyFilter& operator=(const HeldKeyFilter&) = delete;

  // While it lives, `dialog` is the open box. No filter: every key reaches the box.
  class Box {
   public:
    Box(HeldKeyFilter* filter, QDialog& dialog);
    ~Box();
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

   private:
    HeldKeyFilter* filter_;
  };

  // A key by its place on the keyboard where the platform tells it, else by Qt's key.
  static std::string keyName(const QKeyEvent& key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HeldKeys keys_;
  QPointer<QDialog> box_;
};

}  // namespace omok
