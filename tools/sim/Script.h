#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"
#include "host/Types.h"

namespace omok::sim {

// A line the runner cannot carry out: it prints "error LINE: why" and stops with status 2.
// `line` is 0 when the runner fills it in from the command being run.
class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& why, int line = 0) : std::runtime_error(why), line(line) {}
  int line;
};

// One word of a script line; a quoted word keeps its quotes and escapes as written.
struct Word {
  std::string raw;
  bool quoted = false;
};

// Splits a line into words; quoted words may hold spaces. Throws ScriptError on a broken quote.
std::vector<Word> splitWords(std::string_view line);

struct QueuedAnswer {
  enum class Kind { Ok, Yes, No, Text, Cancel } kind = Kind::Ok;
  std::string text;  // Text only
};

struct Command {
  enum class Kind {
    Seed,        // seed N
    Random,      // random R1 R2 ...
    Date,        // date YYYY-MM-DD HH:MM
    Desktop,     // desktop W H
    File,        // file NAME "CONTENT"
    Delete,      // delete NAME
    Set,         // set QUERY VALUE
    Board,       // board + 13 rows
    Start,       // start [FORM [N]]
    ClickCell,   // click g6
    Click,       // click FORM.CONTROL
    ClickForm,   // click FORM
    Menu,        // menu NAME
    Key,         // key FORM CODE
    KeyDown,     // keydown FORM CODE
    KeyUp,       // keyup FORM CODE
    CloseBox,    // closebox FORM
    Wait,        // wait MS
    WaitFor,     // waitfor QUERY VALUE [MS]
    Answer,      // answer ok|yes|no|"TEXT"|cancel
    Print,       // print QUERY
    PrintBoard,  // print board
    Expect,      // expect QUERY VALUE
  };

  Kind kind = Kind::Wait;
  int line = 0;      // 1-based line number of the command word
  std::string text;  // the line as written, without surrounding blanks

  FormId form = FormId::Game;  // screen of an event or of `start FORM`
  bool hasForm = false;        // `start` with a screen
  std::string name;            // query, control, menu item or file name
  std::string value;           // expected or new value as written; file content decoded
  std::int64_t number = 0;     // seed, milliseconds, key code, desktop width, chapter
  std::int64_t number2 = 0;    // desktop height
  bool hasNumber = false;      // `start Form6 N`
  std::vector<double> randoms;
  DateTime date;
  Board board;
  Cell cell;
  QueuedAnswer answer;
};

// A script read line by line; each command is parsed only when it is reached, so the lines
// before a broken one still run.
class Script {
 public:
  explicit Script(std::string_view text);

  // The next command, or nothing at the end. Throws ScriptError for a line it cannot parse.
  std::optional<Command> next();

 private:
  // The next line that is neither blank nor a comment, with its number.
  bool nextLine(std::string_view& line, int& number);

  std::vector<std::string> lines_;
  std::size_t pos_ = 0;
};

// "Form1" ... "Form7"
std::optional<FormId> parseFormName(std::string_view word);

// A name the runner may read, write or delete: a plain file name inside the working folder,
// never a path out of it.
bool isPlainFileName(std::string_view name);

// The longest `wait` or `waitfor` a script may ask for, in milliseconds.
inline constexpr std::int64_t kLongestWaitMs = 1'000'000'000;

}  // namespace omok::sim
