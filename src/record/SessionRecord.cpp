/*
 * Collects what the game reads and draws, then writes it ahead of the event that follows, so a
 * replay has each value before it is needed. The order is eventStarted, the reads, eventDone;
 * reads made by ticks between events wait in the same lists until the next event or finish.
 * cursor_ follows the sum of the written waits, and the last known date, desktop size and files
 * keep unchanged values out of the record.
 */
#include "record/SessionRecord.h"

#include <algorithm>

#include "record/Print.h"

namespace omok::record {

namespace {

Command waitCommand(std::int64_t ms) {
  Command c;
  c.kind = Command::Kind::Wait;
  c.number = ms;
  return c;
}

}  // namespace

SessionRecord::SessionRecord(std::ostream& out) : out_(out) {
  out_ << kFirstLine << '\n';
  out_.flush();
}

void SessionRecord::CutCheck::line(std::string_view text, int number) {
  if (text.ends_with('\r')) text.remove_suffix(1);
  if (number == 1) record_ = text == kFirstLine;
  if (!record_ || ended_) return;
  // The empty piece after a final line feed is not counted, so the number points at a line with
  // text.
  if (text.find_first_not_of(" \t") != std::string_view::npos) last_ = number;
  if (text == kEndLine) ended_ = true;
}

std::optional<int> SessionRecord::CutCheck::cutAt() const {
  if (!record_ || ended_) return std::nullopt;
  return last_;
}

DateTime SessionRecord::dateAfter(const DateTime& set, std::int64_t setAt, std::int64_t readAt) {
  // Counts full minutes since the setting: set at 1000, a read at 60999 gives 0 and one at 61000
  // gives 1.
  return addMinutes(set, (readAt - setAt) / 60000);
}

std::int64_t SessionRecord::recordTime(std::int64_t at) {
  if (!origin_) origin_ = at;
  return std::max<std::int64_t>(0, at - *origin_);
}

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

void SessionRecord::eventDone(const Command& event) {
  if (finished_) return;
  writePending(eventAt_);
  write(event);
  out_.flush();
  inEvent_ = false;
}

void SessionRecord::random(double value) {
  if (!finished_) randoms_.push_back(value);
}

void SessionRecord::answer(const QueuedAnswer& answer) {
  if (!finished_) answers_.push_back(answer);
}

void SessionRecord::date(const DateTime& value, std::int64_t at) {
  if (finished_) return;
  const std::int64_t t = recordTime(at);
  if (date_ && dateAfter(*date_, dateAt_, t) == value) return;
  const std::int64_t setAt = placeSetup(at);
  Command c;
  c.kind = Command::Kind::Date;
  c.date = value;
  setups_.push_back({setAt, c});
  date_ = value;
  // The setting's own place, not t: for a tick at 500 the date goes in at 499, and the runner's
  // minutes count from there.
  dateAt_ = setAt;
}

void SessionRecord::desktop(int width, int height, std::int64_t at) {
  if (finished_ || desktop_ == std::pair{width, height}) return;
  Command c;
  c.kind = Command::Kind::Desktop;
  c.number = width;
  c.number2 = height;
  setups_.push_back({placeSetup(at), c});
  desktop_ = std::pair{width, height};
}

void SessionRecord::fileRead(const std::string& name, const std::optional<std::string>& content,
                             std::int64_t at) {
  if (finished_) return;
  const auto known = files_.find(name);
  if (known != files_.end() && known->second == content) return;
  Command c;
  // No content means the file was missing; this is written on a first read too, so that the
  // replay's folder lacks it as well.
  c.kind = content ? Command::Kind::File : Command::Kind::Delete;
  c.name = name;
  c.value = content.value_or("");
  setups_.push_back({placeSetup(at), c});
  files_[name] = content;
}

void SessionRecord::fileWritten(const std::string& name, const std::string& content) {
  // No command is written, because the replayed game writes the file itself.
  if (!finished_) files_[name] = content;
}

void SessionRecord::finish(std::int64_t at) {
  if (finished_) return;
  if (origin_) writePending(recordTime(at));
  out_ << kEndLine << '\n';
  out_.flush();
  finished_ = true;
}

void SessionRecord::write(const Command& c) {
  out_ << printCommand(c) << '\n';
}

void SessionRecord::writePending(std::int64_t until) {
  constexpr std::size_t kPerLine = 8;
  // These go before the waits, as ticks inside a wait may use them. Twenty values make lines of 8,
  // 8 and 4.
  for (std::size_t i = 0; i < randoms_.size(); i += kPerLine) {
    Command c;
    c.kind = Command::Kind::Random;
    c.randoms.assign(randoms_.begin() + static_cast<std::ptrdiff_t>(i),
                     randoms_.begin() + static_cast<std::ptrdiff_t>(std::min(randoms_.size(), i + kPerLine)));
    write(c);
  }
  for (const QueuedAnswer& a : answers_) {
    Command c;
    c.kind = Command::Kind::Answer;
    c.answer = a;
    write(c);
  }
  for (const Setup& s : setups_) {
    // With cursor_ at 1000, a set-up at 1499 and until at 1500, the record gets wait 499, the
    // set-up, then wait 1.
    if (s.at > cursor_) {
      write(waitCommand(s.at - cursor_));
      cursor_ = s.at;
    }
    write(s.command);
  }
  if (until > cursor_) {
    write(waitCommand(until - cursor_));
    cursor_ = until;
  }
  randoms_.clear();
  answers_.clear();
  setups_.clear();
  lastSetup_ = cursor_;
}

}  // namespace omok::record
