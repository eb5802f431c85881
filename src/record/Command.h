#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/CellNames.h"
#include "host/Delivery.h"
#include "host/Types.h"

namespace omok::record {

// A line of a script that cannot be read or carried out: the runner prints "error LINE: why"
// and stops with status 2. `line` is 0 when the runner fills it in from the command being run.
class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& why, int line = 0) : std::runtime_error(why), line(line) {}
  int line;
};

struct QueuedAnswer {
  enum class Kind { Ok, Yes, No, Text, Cancel } kind = Kind::Ok;
  std::string text;  // Text only
  friend bool operator==(const QueuedAnswer&, const QueuedAnswer&) = default;
};

// One command of the script language that `omok --record` writes and `omok-sim` reads.
struct Command {
  enum class Kind {
    Seed,          // seed N
    Random,        // random R1 R2 ...
    Date,          // date YYYY-MM-DD HH:MM
    Desktop,       // desktop W H
    File,          // file NAME "CONTENT"
    Delete,        // delete NAME
    Set,           // set QUERY VALUE
    Board,         // board + 13 rows
    Start,         // start [FORM [N]]
    ClickCell,     // click g6
    Click,         // click FORM.CONTROL
    ClickForm,     // click FORM
    Menu,          // menu NAME
    Key,           // key FORM CODE
    KeyDown,       // keydown FORM CODE
    KeyUp,         // keyup FORM CODE
    CloseBox,      // closebox FORM
    DesktopClose,  // desktopclose FORM
    Wait,          // wait MS
    WaitFor,       // waitfor QUERY VALUE [MS]
    Answer,        // answer ok|yes|no|"TEXT"|cancel
    Print,         // print QUERY
    PrintBoard,    // print board
    Expect,        // expect QUERY VALUE
    TraceEffects,  // trace effects
  };

  Kind kind = Kind::Wait;
  FormId form = formAt(0);   // screen of an event or of `start FORM`
  bool hasForm = false;      // `start` with a screen
  std::string name;          // query, control, menu item or file name
  std::string value;         // expected or new value as written; file content decoded
  std::int64_t number = 0;   // seed, milliseconds, key code, desktop width, chapter
  std::int64_t number2 = 0;  // desktop height
  bool hasNumber = false;    // `start Form6 N`, `waitfor ... MS`
  std::vector<double> randoms;
  DateTime date;
  std::string boardRows;  // 13 lines of 13 digits, each ending in a line feed
  CellName cell;
  QueuedAnswer answer;

  // Where the command stood in its script: not part of what it says, so two commands that say
  // the same are equal wherever they stood.
  struct Origin {
    int line = 0;      // 1-based line number of the command word
    std::string text;  // the line as written, without surrounding blanks
    friend bool operator==(const Origin&, const Origin&) { return true; }
  } where;

  // The player's events as the game's windows meet them.
  static Command start();
  // A board cell of the game screen is written as its cell name.
  static Command click(FormId form, const std::string& control);
  static Command background(FormId form);
  static Command menu(const std::string& item);
  static Command keyDown(FormId form, int code);
  static Command keyUp(FormId form, int code);
  static Command closeBox(FormId form);
  static Command desktopClose(FormId form);
  // What a host delivered to screen `form` (anything but nobody), as the record writes it.
  static Command delivered(FormId form, const Delivery& delivery);
  // The player's event the command stands for, as a host meets it before `receiverOf` says who
  // receives it; none for a command that is no event. A key's press and release stands for its
  // press.
  std::optional<Input> input() const;

  friend bool operator==(const Command&, const Command&) = default;
};

// "Form1" ... for every screen there is; nothing for any other word.
std::optional<FormId> parseFormName(std::string_view word);

// A name the runner may read, write or delete: a plain file name inside the working folder,
// never a path out of it.
bool isPlainFileName(std::string_view name);

// The longest `wait` or `waitfor` a script may ask for, in milliseconds.
inline constexpr std::int64_t kLongestWaitMs = 1'000'000'000;
inline constexpr std::int64_t kDefaultWaitForMs = 600000;

}  // namespace omok::record
