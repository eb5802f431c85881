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

#include "host/BoxButtons.h"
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
  const HeldKeyFilter::Box heldKeys(owner.heldKeys, box);
  keepUnmaximised(box);
  box.setWindowTitle(shownTitle(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setIcon(QMessageBox::NoIcon);
  const BoxButtons& table = messageButtons(buttons);
  std::vector<std::pair<QPushButton*, BoxChoice>> made;
  for (const BoxButtons::Button& b : table.buttons) {
    const QMessageBox::ButtonRole role = b.choice == BoxChoice::Yes  ? QMessageBox::YesRole
                                         : b.choice == BoxChoice::No ? QMessageBox::NoRole
                                                                     : QMessageBox::AcceptRole;
    QPushButton* button = box.addButton(QString::fromStdString(b.caption), role);
    if (b.choice == table.byDefault) box.setDefaultButton(button);
    if (b.choice == table.byEscape) box.setEscapeButton(button);
    made.emplace_back(button, b.choice);
  }
  makeRoomForTitle(box);
  box.exec();
  // A box closed some other way gives the escape answer.
  for (const auto& [button, choice] : made)
    if (box.clickedButton() == button) return answerOf(choice);
  return answerOf(table.byEscape);
}

std::optional<std::string> askText(const DialogOwner& owner, const QString& prompt, const QString& title,
                                   const QString& defaultText) {
  PlacedDialog<QInputDialog> dialog(owner.window, [&owner](QDialog& d) { placeDialog(d, owner); });
  const HeldKeyFilter::Box heldKeys(owner.heldKeys, dialog);
  keepUnmaximised(dialog);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(shownTitle(title));
  dialog.setLabelText(prompt);
  dialog.setTextValue(defaultText);
  for (const BoxButtons::Button& b : inputButtons().buttons) {
    if (b.choice == BoxChoice::Ok) dialog.setOkButtonText(QString::fromStdString(b.caption));
    if (b.choice == BoxChoice::Cancel) dialog.setCancelButtonText(QString::fromStdString(b.caption));
  }
  if (auto* edit = dialog.findChild<QLineEdit*>()) edit->selectAll();
  makeRoomForTitle(dialog);
  // A text box keeps its size as a message box does: no drag handle, no maximise.
  if (QLayout* layout = dialog.layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

}  // namespace omok
