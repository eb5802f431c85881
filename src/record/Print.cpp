/*
 * Writes commands as script text. printCommand picks the wording by kind and leaves the parts that
 * need care to the helpers: dates are padded, names are quoted only when they must be, and numbers
 * keep their exact value. The result carries no closing line feed, so the caller ends the line.
 */
#include "record/Print.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "host/Query.h"

namespace omok::record {

namespace {

// Pads but never cuts: 7 becomes 07, while 123 stays 123.
std::string twoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

std::string dateWords(const DateTime& d) {
  char year[16];
  std::snprintf(year, sizeof year, "%04d", d.year);
  return std::string(year) + "-" + twoDigits(d.month) + "-" + twoDigits(d.day) + " " + twoDigits(d.hour) +
         ":" + twoDigits(d.minute);
}

}  // namespace

std::string answerWord(const QueuedAnswer& a) {
  switch (a.kind) {
    case QueuedAnswer::Kind::Ok: return "ok";
    case QueuedAnswer::Kind::Yes: return "yes";
    case QueuedAnswer::Kind::No: return "no";
    case QueuedAnswer::Kind::Cancel: return "cancel";
    case QueuedAnswer::Kind::Text: break;
  }
  // A typed text goes through formatText, which keeps the text yes apart from the bare word for
  // the Yes button.
  return formatText(a.text);
}

namespace {

std::string formAndCode(const char* verb, const Command& c) {
  return std::string(verb) + " " + formName(c.form) + " " + std::to_string(c.number);
}

}  // namespace

// An empty text cannot stay bare, since the word would vanish from the line. Blanks, line breaks,
// quotes and backslashes would split or garble it.
std::string scriptWord(const std::string& text) {
  const bool bare = !text.empty() && text.find_first_of(" \t\r\n\"\\") == std::string::npos;
  return bare ? text : formatText(text);
}

// Gives a short text that reads back as the same double, so replayed random numbers match the
// recorded ones exactly.
std::string exactNumber(double value) {
  char buf[32];
#if defined(__cpp_lib_to_chars)
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  // to_chars writes no terminating null, so the string is built from the range up to end.
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
#else
  // A standard library without floating-point to_chars (the browser build's): the fewest
  // digits that read back as the same value.
  for (int digits = 1; digits <= 17; ++digits) {
    // For 0.125 the tries are 0.1, 0.12 and 0.125, and the third one stops the loop. Seventeen
    // significant digits are enough for any finite double.
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  return buf;
#endif
}

std::string printCommand(const Command& c) {
  using K = Command::Kind;
  switch (c.kind) {
    case K::Seed: return "seed " + std::to_string(c.number);
    case K::Random: {
      std::string line = "random";
      for (double r : c.randoms) line += " " + exactNumber(r);
      return line;
    }
    case K::Date: return "date " + dateWords(c.date);
    case K::Desktop: return "desktop " + std::to_string(c.number) + " " + std::to_string(c.number2);
    // File content is held decoded and has to be encoded again here. The values of set, expect and
    // waitfor are kept as written and go out unchanged.
    case K::File: return "file " + scriptWord(c.name) + " " + formatText(c.value);
    case K::Delete: return "delete " + scriptWord(c.name);
    case K::Set: return "set " + c.name + " " + c.value;
    case K::Board: {
      std::string rows = c.boardRows;
      // The last row brings its own line feed; dropping it makes the board end like the other
      // commands.
      if (!rows.empty() && rows.back() == '\n') rows.pop_back();
      return "board\n" + rows;
    }
    case K::Start: {
      std::string line = "start";
      // form always holds some screen, so only hasForm tells a plain start from one that names its
      // screen.
      if (c.hasForm) line += " " + formName(c.form);
      if (c.hasNumber) line += " " + std::to_string(c.number);
      return line;
    }
    case K::ClickCell: return "click " + cellWord(c.cell);
    case K::Click: return "click " + formName(c.form) + "." + c.name;
    case K::ClickForm: return "click " + formName(c.form);
    case K::Menu: return "menu " + scriptWord(c.name);
    case K::Key: return formAndCode("key", c);
    case K::KeyDown: return formAndCode("keydown", c);
    case K::KeyUp: return formAndCode("keyup", c);
    case K::CloseBox: return "closebox " + formName(c.form);
    case K::DesktopClose: return "desktopclose " + formName(c.form);
    case K::Wait: return "wait " + std::to_string(c.number);
    case K::WaitFor: {
      std::string line = "waitfor " + c.name + " " + c.value;
      if (c.hasNumber) line += " " + std::to_string(c.number);
      return line;
    }
    case K::Answer: return "answer " + answerWord(c.answer);
    case K::Print: return "print " + c.name;
    case K::PrintBoard: return "print board";
    case K::Expect: return "expect " + c.name + " " + c.value;
    case K::TraceEffects: return "trace effects";
  }
  return {};
}

}  // namespace omok::record
