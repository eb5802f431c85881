#include "ui/dialogs/Dialogs.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

#include "ui/dialogs/DialogPlacement.h"
#include "ui/dialogs/FixedWindows.h"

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

// A box is at least as wide as the decoration needs to show its whole title: its layout holds
// a strut that wide, in a row of its own across every column so that no column but the
// widest grows. Done last, as a message box lays itself out anew while it is filled in.
void makeRoomForTitle(QDialog& dialog) {
  QLayout* layout = dialog.layout();
  if (layout == nullptr) return;
  const QMargins margins = layout->contentsMargins();
  const int strut = widthShowingTitle(dialog.windowTitle(), 0) - margins.left() - margins.right();
  if (strut <= 0) return;
  auto* item = new QSpacerItem(strut, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  if (auto* grid = qobject_cast<QGridLayout*>(layout))
    grid->addItem(item, grid->rowCount(), 0, 1, grid->columnCount());
  else
    layout->addItem(item);
}

}  // namespace

Answer showMessage(const DialogOwner& owner, const QString& title, const QString& text, Buttons buttons) {
  PlacedDialog<QMessageBox> box(owner.window, [&owner](QDialog& d) { placeDialog(d, owner); });
  const HeldKeyFilter heldKeys(box);
  keepUnmaximised(box);
  box.setWindowTitle(shownTitle(title));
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
  makeRoomForTitle(box);
  box.exec();
  if (buttons == Buttons::Ok) return Answer::Ok;
  return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

std::optional<std::string> askText(const DialogOwner& owner, const QString& prompt, const QString& title,
                                   const QString& defaultText) {
  PlacedDialog<QInputDialog> dialog(owner.window, [&owner](QDialog& d) { placeDialog(d, owner); });
  const HeldKeyFilter heldKeys(dialog);
  keepUnmaximised(dialog);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(shownTitle(title));
  dialog.setLabelText(prompt);
  dialog.setTextValue(defaultText);
  dialog.setOkButtonText(QStringLiteral("확인"));
  dialog.setCancelButtonText(QStringLiteral("취소"));
  if (auto* edit = dialog.findChild<QLineEdit*>()) edit->selectAll();
  makeRoomForTitle(dialog);
  // A text box keeps its size as a message box does: no drag handle, no maximise.
  if (QLayout* layout = dialog.layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

}  // namespace omok
