#pragma once

#include <QString>

namespace omok {

// Where the game was configured to be installed: full paths of the program's folder and of its
// data folder (pictures and music).
struct InstallLayout {
  QString binDir;
  QString dataDir;
};

// The two folders the game works in: assets (pictures, music) and data (the play counter).
struct GameFolders {
  QString assets;
  QString data;
  bool installed = false;
};

// What the program knows of its surroundings when it starts.
struct StartPlace {
  QString programDir;   // the folder of the running binary
  QString workingDir;   // the current folder
  QString xdgDataHome;  // $XDG_DATA_HOME, possibly empty
  QString home;         // $HOME
};

// An installed copy runs from the install's bin folder, with the data folder beside it: at the
// configured place, or at the same place relative to the binary (a staged DESTDIR or a moved
// prefix). It keeps the counter in the player's own data folder. Any other copy (the build
// folder's) works entirely in the working folder.
GameFolders findFolders(const InstallLayout& layout, const StartPlace& place);

// The player's data folder for the game, by the XDG rules: $XDG_DATA_HOME/omok when that is an
// absolute path, else ~/.local/share/omok.
QString playerDataFolder(const QString& xdgDataHome, const QString& home);

}  // namespace omok
