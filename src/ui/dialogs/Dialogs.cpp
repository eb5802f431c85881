#include "ui/dialogs/Dialogs.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "ui/dialogs/DialogPlacement.h"

namespace omok {

namespace {

// Centres a dialog on its owner's whole window, frame included, clear of what it should not
// hide; on the desktop when no window shows.
void placeDialog(QDialog& dialog, const DialogOwner& owner) {
  if (owner.window == nullptr || !owner.window->isVisible()) {
    if (const QScreen* display = QGuiApplication::primaryScreen())
      dialog.move(dialogPosition(dialog.size(), display->availableGeometry(), display->availableGeometry(),
                                 {}, display->availableGeometry()));
    return;
  }
  const QRect ownerFrame = owner.window->frameGeometry();
  // The dialog's own frame is not known before it is shown: the window manager frames it as it
  // frames its owner.
  const QSize frame = dialog.size().grownBy(frameMargins(*owner.window));
  const QScreen* display = owner.window->screen();
  const QRect desktop = display != nullptr ? display->availableGeometry() : QRect();
  QWidget* client = owner.client != nullptr ? owner.client : owner.window;
  const QRect clientRect(client->mapToGlobal(QPoint(0, 0)), client->size());
  dialog.move(dialogPosition(frame, ownerFrame, clientRect, owner.keepClear, desktop));
}

}  // namespace

Answer showMessage(const DialogOwner& owner, const QString& title, const QString& text, Buttons buttons) {
  PlacedDialog<QMessageBox> box(owner.window, [&owner](QDialog& d) { placeDialog(d, owner); });
  const HeldKeyFilter heldKeys(box);
  box.setWindowTitle(title);
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setIcon(QMessageBox::NoIcon);
  QPushButton* yes = nullptr;
  if (buttons == Buttons::Ok) {
    QPushButton* ok = box.addButton(QStringLiteral("확인"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
  } else {
    yes = box.addButton(QStringLiteral("예"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("아니요"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
  }
  box.exec();
  if (buttons == Buttons::Ok) return Answer::Ok;
  return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

std::optional<std::string> askText(const DialogOwner& owner, const QString& prompt, const QString& title,
                                   const QString& defaultText) {
  PlacedDialog<QInputDialog> dialog(owner.window, [&owner](QDialog& d) { placeDialog(d, owner); });
  const HeldKeyFilter heldKeys(dialog);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(defaultText);
  dialog.setOkButtonText(QStringLiteral("확인"));
  dialog.setCancelButtonText(QStringLiteral("취소"));
  if (auto* edit = dialog.findChild<QLineEdit*>()) edit->selectAll();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

}  // namespace omok
