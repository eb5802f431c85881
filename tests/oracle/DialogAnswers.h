#pragma once

#include <QTimer>
#include <deque>
#include <functional>

#include "record/Command.h"

namespace omok::oracle {

// Answers the boxes the game opens from a queue, as the scenario runner does: a box with nothing
// queued, or with an answer of the other kind, gets OK, No or cancel. `whileOpen` runs first,
// with the box up.
class DialogAnswers {
 public:
  explicit DialogAnswers(std::function<void()> whileOpen);
  void queue(const record::QueuedAnswer& answer) { queued_.push_back(answer); }

 private:
  void look();
  std::function<void()> whileOpen_;
  std::deque<record::QueuedAnswer> queued_;
  QTimer poll_;
};

}  // namespace omok::oracle
