/*
 * Writes a session as script text that can be replayed. What a handler draws, reads or is answered
 * is queued while it runs; eventDone() then writes the queue ahead of the event's own line, so
 * that a replay has the values ready when the event runs. Times are counted from the first one
 * given, and writePending() turns the gaps between them into wait lines. After finish() nothing
 * more is queued or written.
 */
#include "ui/SessionRecord.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "host/Query.h"

namespace omok {

namespace {

// A menu or file name as one script word: bare when it can be, else quoted.
std::string word(const std::string& text) {
  const bool bare = !text.empty() && text.find_first_of(" \t\r\n\"\\") == std::string::npos;
  return bare ? text : formatText(text);
}

// Board cells are controls named like "g(6)".
std::optional<std::string> cellName(const std::string& control) {
  // The letter runs from a to m and one or two digits are taken without a range check: "g(6)"
  // gives "g6", while "n(6)" and "g(123)" give nothing.
  if (control.size() < 4 || control[0] < 'a' || control[0] > 'm' || control[1] != '(' ||
      control.back() != ')')
    return std::nullopt;
  const std::string digits = control.substr(2, control.size() - 3);
  if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return control.substr(0, 1) + digits;
}

std::string twoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

std::string dateLine(const DateTime& d) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "date %04d-%s-%s %s:%s", d.year, twoDigits(d.month).c_str(),
                twoDigits(d.day).c_str(), twoDigits(d.hour).c_str(), twoDigits(d.minute).c_str());
  return buf;
}

// Enough digits to give back the same double, whatever the process's locale.
std::string exact(double value) {
  // A sign, 17 digits, a point and an exponent such as e-308 take 24 characters at most, so the
  // buffer is large enough.
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

PlayerEvent PlayerEvent::start() {
  return {"start"};
}

// Only the game form has the short cell form, "click g6"; other controls are written with their
// form's name.
PlayerEvent PlayerEvent::click(FormId form, const std::string& control) {
  if (form == FormId::Game)
    if (std::optional<std::string> cell = cellName(control)) return {"click " + *cell};
  return {"click " + formName(form) + "." + control};
}

PlayerEvent PlayerEvent::background(FormId form) {
  return {"click " + formName(form)};
}

PlayerEvent PlayerEvent::menu(const std::string& name) {
  return {"menu " + word(name)};
}

PlayerEvent PlayerEvent::keyDown(FormId form, int code) {
  return {"keydown " + formName(form) + " " + std::to_string(code)};
}

PlayerEvent PlayerEvent::keyUp(FormId form, int code) {
  return {"keyup " + formName(form) + " " + std::to_string(code)};
}

PlayerEvent PlayerEvent::closeBox(FormId form) {
  return {"closebox " + formName(form)};
}

PlayerEvent PlayerEvent::desktopClose(FormId form) {
  return {"# the desktop closed " + formName(form) + " (no such event in a script)"};
}

SessionRecord::SessionRecord(std::ostream& out) : out_(out) {
  out_ << "# omok session record: replay with omok-sim\n";
  out_.flush();
}

// The date a replay would show at `readAt`. Only whole minutes count: 09:05 set at 0 is still
// 09:05 at 59999 and becomes 09:06 at 60000.
DateTime SessionRecord::dateAfter(const DateTime& set, std::int64_t setAt, std::int64_t readAt) {
  return addMinutes(set, (readAt - setAt) / 60000);
}

// The first call fixes the origin, so the record starts at 0; an earlier time given later is held
// at 0 too.
std::int64_t SessionRecord::recordTime(std::int64_t at) {
  if (!origin_) origin_ = at;
  return std::max<std::int64_t>(0, at - *origin_);
}

// Never returns less than the previous set-up's time, which keeps the queue in order for
// writePending().
std::int64_t SessionRecord::placeSetup(std::int64_t at) {
  const std::int64_t t = recordTime(at);
  // A tick at t runs inside a wait that ends at t, so its set-up goes in one millisecond earlier.
  lastSetup_ = std::max(lastSetup_, inEvent_ ? t : t - 1);
  return lastSetup_;
}

void SessionRecord::eventStarted(std::int64_t at) {
  if (finished_) return;
  eventAt_ = recordTime(at);
  inEvent_ = true;
}

void SessionRecord::eventDone(const PlayerEvent& event) {
  if (finished_) return;
  writePending(eventAt_);
  out_ << event.line << '\n';
  out_.flush();
  inEvent_ = false;
}

void SessionRecord::random(double value) {
  if (!finished_) randoms_.push_back(value);
}

void SessionRecord::answer(const std::string& word) {
  if (!finished_) answers_.push_back("answer " + word);
}

// Adds a line only when the replay's clock, running on from the last date written, would show
// something else. The new date counts from where its line is placed, which may differ from the
// time it was read.
void SessionRecord::date(const DateTime& value, std::int64_t at) {
  if (finished_) return;
  const std::int64_t t = recordTime(at);
  if (date_ && dateAfter(*date_, dateAt_, t) == value) return;
  const std::int64_t setAt = placeSetup(at);
  setups_.push_back({setAt, dateLine(value)});
  date_ = value;
  dateAt_ = setAt;
}

void SessionRecord::desktop(int width, int height, std::int64_t at) {
  if (finished_ || desktop_ == std::pair{width, height}) return;
  setups_.push_back({placeSetup(at), "desktop " + std::to_string(width) + " " + std::to_string(height)});
  desktop_ = std::pair{width, height};
}

// No content means the file was absent, which is recorded as a delete. A file already known in
// that state, from an earlier read or write, needs no line.
void SessionRecord::fileRead(const std::string& name, const std::optional<std::string>& content,
                             std::int64_t at) {
  if (finished_) return;
  const auto known = files_.find(name);
  if (known != files_.end() && known->second == content) return;
  const std::string line =
      content ? "file " + word(name) + " " + formatText(*content) : "delete " + word(name);
  setups_.push_back({placeSetup(at), line});
  files_[name] = content;
}

// Only remembered, not written out: reading the same content back later then adds no set-up.
void SessionRecord::fileWritten(const std::string& name, const std::string& content) {
  if (!finished_) files_[name] = content;
}

void SessionRecord::finish(std::int64_t at) {
  if (finished_) return;
  // With no origin no time was ever noted, so there is no wait to measure.
  if (origin_) writePending(recordTime(at));
  out_ << "# end of the session\n";
  out_.flush();
  finished_ = true;
}

// Writes the queue and moves the script's clock to `until`. Randoms and answers come before the
// waits, because ticks run inside those waits and may use them. With the cursor at 1000, a set-up
// at 1499 and `until` at 1500, it writes "wait 499", the set-up, then "wait 1".
void SessionRecord::writePending(std::int64_t until) {
  constexpr std::size_t kPerLine = 8;
  for (std::size_t i = 0; i < randoms_.size(); i += kPerLine) {
    out_ << "random";
    for (std::size_t j = i; j < std::min(randoms_.size(), i + kPerLine); ++j)
      out_ << ' ' << exact(randoms_[j]);
    out_ << '\n';
  }
  for (const std::string& a : answers_) out_ << a << '\n';
  for (const Setup& s : setups_) {
    if (s.at > cursor_) {
      out_ << "wait " << s.at - cursor_ << '\n';
      cursor_ = s.at;
    }
    out_ << s.line << '\n';
  }
  if (until > cursor_) {
    out_ << "wait " << until - cursor_ << '\n';
    cursor_ = until;
  }
  randoms_.clear();
  answers_.clear();
  setups_.clear();
  // Later set-ups can't be placed before what is already written.
  lastSetup_ = cursor_;
}

}  // namespace omok
