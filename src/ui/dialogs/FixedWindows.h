#pragma once

#include <QString>
#include <QWidget>

namespace omok {

// Fixed-size top-level windows (the screens' windows, the boxes) and the desktop's decoration.

// The title a window shows: its own, or the game's name when it has none, so that a task bar
// never names it by the program's file name. (Qt's application display name would do that too,
// but it is appended to every other title as well.)
QString shownTitle(const QString& title);

// The window offers no maximise on any desktop. Its flags name no maximise button, so the
// window managers of X11, Windows and macOS offer none. Qt's own decoration on Wayland draws one
// on every window all the same, and a compositor kills a client that does not take the
// maximised size it was given: a maximise that comes all the same is let through for one frame
// and undone, and the window is back at its own size.
void keepUnmaximised(QWidget& window);

// The width a window needs so that its decoration shows all of `title`. Qt's Wayland decoration
// centres the title over the whole bar but cuts it where its buttons begin, so a box narrower
// than its title and those buttons loses the title's end ("미션" showed as "미ᄉ"); an X11 window
// manager cuts the title's middle, or drops a short one. `width` when that is enough, or on a
// platform that draws no decoration.
int widthShowingTitle(const QString& title, int width);

}  // namespace omok
