#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/Types.h"
#include "record/Command.h"

namespace omok::record {

// A line a web page posts to the game: the player's raw input, before any rule has looked at
// it, in the record's words. Besides the record's own commands (`answer …` for a box's button,
// `desktop W H` when the page changes size, `closebox FORM`, `desktopclose FORM`, `menu NAME`,
// `seed N`):
//   pointerdown FORM X Y BUTTON   a button pressed at (X, Y) of a panel's client area
//                                 (BUTTON 0 main, 1 middle, 2 secondary)
//   pointermove FORM X Y          the pointer rests there
//   pointerup                     the button let go, wherever
//   keydown "CODE" N [repeat]     a key down, by its place ("KeyA") and the browser's number
//   keyup "CODE" N
//   fonts                         a font came in: text measures anew
//   query FORM ID NAME            a test reads a screen's state by the runner's names
//   save                          the player asks for the session's record
//   timer                         nothing came before the next timer fell due
struct PageInput {
  enum class Kind { Command, PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Fonts, Query, Save, Timer };
  Kind kind = Kind::Timer;
  record::Command command;  // Command
  FormId form = formAt(0);  // PointerDown, PointerMove, Query
  double x = 0, y = 0;
  int button = 0;
  std::string key;  // KeyDown, KeyUp: the key's place
  int legacy = 0;   // KeyDown, KeyUp: the browser's number
  bool repeat = false;
  int queryId = 0;
  std::string name;  // Query
};

// Throws ScriptError for a line that says nothing the page may post.
PageInput parsePageInput(std::string_view line);

}  // namespace omok::record
