#pragma once

#include <filesystem>
#include <string>

#include "host/ProgramFolder.h"

namespace omok {

// Where the game was configured to be installed: full paths of the program's folder and of its
// data folder (pictures and music).
struct InstallLayout {
  std::filesystem::path binDir;
  std::filesystem::path dataDir;
};

// The two folders the game works in: assets (pictures, music) and data (the play counter). Paths
// are bytes, as the system names them: a folder's name need not be UTF-8.
struct GameFolders {
  std::filesystem::path assets;
  std::filesystem::path data;
  bool installed = false;
};

// What the program knows of its surroundings when it starts.
struct StartPlace {
  std::filesystem::path programDir;   // the folder of the running binary
  std::filesystem::path workingDir;   // the current folder
  std::filesystem::path xdgDataHome;  // $XDG_DATA_HOME, possibly empty
  std::filesystem::path home;         // the player's home folder, possibly empty
};

// An installed copy runs from the install's bin folder, with the data folder beside it: at the
// configured place, or at the same place relative to the binary (a staged DESTDIR or a moved
// prefix). It keeps the counter in the player's own data folder. Any other copy (the build
// folder's) works entirely in the working folder.
GameFolders findFolders(const InstallLayout& layout, const StartPlace& place);

// The player's data folder for the game, by the XDG rules: $XDG_DATA_HOME/omok when that is an
// absolute path, else ~/.local/share/omok; with no home at all, `fallback`.
std::filesystem::path playerDataFolder(const std::filesystem::path& xdgDataHome,
                                       const std::filesystem::path& home,
                                       const std::filesystem::path& fallback);

// The player's home: $HOME when it is set, else the account's home in the password database;
// empty when neither names one.
std::filesystem::path homeFolder(const std::string& homeVariable);

}  // namespace omok
