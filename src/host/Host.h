#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "host/FileUpdate.h"
#include "host/Sound.h"
#include "host/Types.h"

namespace omok {

class Screen;

enum class ScreenEvent { Created, Shown, Hidden, Closed };

// The platform as the rules see it. Dialogs are modal: they return when the player answers.
class Host {
 public:
  virtual ~Host() = default;

  virtual Answer message(const std::string& title, const std::string& text, Buttons buttons) = 0;
  // Empty optional when the box was cancelled.
  virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText) = 0;
  virtual double random() = 0;  // uniform in [0, 1)
  virtual DateTime now() = 0;
  virtual int desktopWidth() = 0;
  virtual int desktopHeight() = 0;

  // Screen life-cycle, told by the screen flow as it happens. `screen` is valid from Created up
  // to and including Closed.
  virtual void screenChanged(FormId id, ScreenEvent event, Screen& screen) = 0;

  // Music and sound effects.
  virtual Sound& sound() = 0;

  // The game's one kind of file access, on a plain file name in its data folder: reads the file's
  // first line (with its line end; at most `limit` bytes), all the game takes from a file, and
  // replaces the whole file with what `change` makes of it, in one step that another copy of the
  // game in the same folder cannot come between. `change` always runs; it sees nothing for a file
  // that is missing or cannot be read.
  virtual FileUpdate updateFile(const std::string& name, std::size_t limit, const FileChange& change) = 0;

  // Tells whoever runs the program (on standard error), never the player, of a problem the game
  // goes on without.
  virtual void warn(const std::string& text) = 0;

  // Ends the program at once. The caller returns without doing anything more.
  virtual void quit() = 0;
};

}  // namespace omok
