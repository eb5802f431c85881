/*
 * Closes message and input boxes from inside their own modal event loops, found by a zero-interval
 * timer that those loops keep serving. When a box of either kind is up, the callback runs first,
 * then one answer is taken from the front of the queue and becomes a button click, a text entry or
 * a rejection. An answer is used up by the box that takes it, whether or not it fits.
 */
#include "oracle/DialogAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <optional>
#include <utility>

namespace omok::oracle {

namespace {

using Kind = record::QueuedAnswer::Kind;

QAbstractButton* buttonOf(QMessageBox& box, QMessageBox::ButtonRole role) {
  for (QAbstractButton* b : box.buttons())
    if (box.buttonRole(b) == role) return b;
  return nullptr;
}

void answerMessage(QMessageBox& box, std::optional<Kind> kind) {
  QAbstractButton* ok = buttonOf(box, QMessageBox::AcceptRole);
  QAbstractButton* yes = buttonOf(box, QMessageBox::YesRole);
  QAbstractButton* no = buttonOf(box, QMessageBox::NoRole);
  // An OK button is clicked whatever the kind; without one, No is the fallback and Kind::Yes alone
  // moves the choice to Yes.
  QAbstractButton* chosen = ok != nullptr ? ok : no;
  if (ok == nullptr && kind == Kind::Yes) chosen = yes;
  if (chosen != nullptr)
    chosen->click();
  else
    box.reject();
}

void answerInput(QInputDialog& dialog, const std::optional<record::QueuedAnswer>& answer) {
  if (!answer || answer->kind != Kind::Text) return dialog.reject();
  dialog.setTextValue(QString::fromStdString(answer->text));
  dialog.accept();
}

}  // namespace

DialogAnswers::DialogAnswers(std::function<void()> whileOpen) : whileOpen_(std::move(whileOpen)) {
  poll_.setInterval(0);
  QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
  poll_.start();
}

void DialogAnswers::look() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) return;
  auto* box = qobject_cast<QMessageBox*>(modal);
  auto* input = qobject_cast<QInputDialog*>(modal);
  // Other modal widgets are left open and use up no answer; the timer goes on polling.
  if (box == nullptr && input == nullptr) return;
  // Not again for this box while the check below runs the event loop.
  poll_.stop();
  if (whileOpen_) whileOpen_();
  std::optional<record::QueuedAnswer> answer;
  if (!queued_.empty()) {
    answer = queued_.front();
    queued_.pop_front();
  }
  if (box != nullptr) {
    const bool yesNo = buttonOf(*box, QMessageBox::YesRole) != nullptr;
    // A queued Ok does not fit a Yes/No box, so nullopt goes on and No is clicked.
    const bool fits =
        answer && (yesNo ? answer->kind == Kind::Yes || answer->kind == Kind::No : answer->kind == Kind::Ok);
    answerMessage(*box, fits ? std::optional<Kind>(answer->kind) : std::nullopt);
  } else {
    answerInput(*input, answer);
  }
  poll_.start();
}

}  // namespace omok::oracle
