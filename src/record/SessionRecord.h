#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/Types.h"
#include "record/Command.h"

namespace omok::record {

// Writes a session as a script the scenario runner replays: the player's events with the game
// time between them, and before each event what the runner must have queued for it (random
// values, dialog answers) or set up (date, desktop, files the game read). Times are game time:
// it stands still inside a handler, so the runner, which spends no time there, keeps step.
class SessionRecord {
 public:
  // The first and the last line of every record the game writes. A replay that finds the first
  // but not the last knows the record was cut (the game was killed, the disk filled).
  static constexpr const char* kFirstLine = "# omok session record: replay with omok-sim";
  static constexpr const char* kEndLine = "# end of the session";
  // Watches a script's lines as they are read: whether it is a record that lacks its end line.
  class CutCheck {
   public:
    void line(std::string_view text, int number);
    // Whether the lines seen so far leave the answer open: a record whose end line is still to come.
    bool open() const { return record_ && !ended_; }
    // The number of the last line of a record without its end line; nothing for a complete
    // record or a script that is no record.
    std::optional<int> cutAt() const;

   private:
    bool record_ = false;
    bool ended_ = false;
    int last_ = 0;  // the last line that is not blank
  };

  explicit SessionRecord(std::ostream& out);

  // An outermost player event starts at `at` (game milliseconds) / has returned.
  void eventStarted(std::int64_t at);
  void eventDone(const Command& event);

  // What the rules drew or read; `at` is the game time of the reading handler.
  void random(double value);
  void answer(const QueuedAnswer& answer);
  void date(const DateTime& value, std::int64_t at);
  void desktop(int width, int height, std::int64_t at);
  void fileRead(const std::string& name, const std::optional<std::string>& content, std::int64_t at);
  void fileWritten(const std::string& name, const std::string& content);

  // The program ended at `at`: the ticks since the last event are written up to there.
  void finish(std::int64_t at);
  bool finished() const { return finished_; }

  // The runner's clock for a date set at `setAt` and read at `readAt` (whole minutes passed).
  static DateTime dateAfter(const DateTime& set, std::int64_t setAt, std::int64_t readAt);

 private:
  struct Setup {
    std::int64_t at;  // record time the command goes in at
    Command command;
  };

  std::int64_t recordTime(std::int64_t at);
  // Where a set-up read at `at` goes: just before the tick that read it, or before the event.
  std::int64_t placeSetup(std::int64_t at);
  void writePending(std::int64_t until);
  void write(const Command& c);

  std::ostream& out_;
  std::optional<std::int64_t> origin_;
  std::int64_t cursor_ = 0;     // the runner's clock after the lines written so far
  std::int64_t lastSetup_ = 0;  // set-ups go in time order
  bool inEvent_ = false;
  std::int64_t eventAt_ = 0;
  std::vector<double> randoms_;
  std::vector<QueuedAnswer> answers_;
  std::vector<Setup> setups_;
  std::optional<DateTime> date_;
  std::int64_t dateAt_ = 0;
  std::optional<std::pair<int, int>> desktop_;
  std::map<std::string, std::optional<std::string>> files_;  // as the replay's folder holds them
  bool finished_ = false;
};

}  // namespace omok::record
