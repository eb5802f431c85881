#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "host/Types.h"
#include "ui/dialogs/HeldKeyFilter.h"

namespace omok {

// The window a dialog belongs to, and what of it the dialog should not hide. No window: the
// dialog goes to the middle of the desktop.
struct DialogOwner {
  QWidget* window = nullptr;          // top-level, framed by the window manager
  QWidget* client = nullptr;          // its client area
  std::vector<QRect> keepClear;       // desktop rectangles
  HeldKeyFilter* heldKeys = nullptr;  // the keys held down, kept from the box they were down when it opened
};

// A modal message box with Korean buttons, centred on its owner; returns the button pressed
// (Ok, or Yes/No; No when the box was closed some other way).
Answer showMessage(const DialogOwner& owner, const QString& title, const QString& text, Buttons buttons);

// A modal text box with Korean buttons, its default text selected; nothing when cancelled.
std::optional<std::string> askText(const DialogOwner& owner, const QString& prompt, const QString& title,
                                   const QString& defaultText);

}  // namespace omok
