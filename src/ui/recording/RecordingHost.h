#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "host/Host.h"
#include "record/SessionRecord.h"
#include "ui/windows/QtHost.h"

namespace omok {

// The Qt host with a record of the session kept: the screens talk to this host, which passes
// every call on to the real one and writes down what the replay needs (random draws, answers,
// dates, the desktop's size, the files read) along with the player's events.
class RecordingHost final : public Host, private SessionObserver {
 public:
  // Writes the record to `out` from now on; `real` must outlive this host.
  RecordingHost(QtHost& real, std::ostream& out);
  ~RecordingHost() override;
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  Answer message(const std::string& title, const std::string& text, Buttons buttons) override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  double random() override;
  DateTime now() override;
  int desktopWidth() override;
  int desktopHeight() override;
  void screenChanged(FormId id, ScreenEvent event, Screen& screen) override;
  Sound& sound() override { return real_.sound(); }
  FileUpdate updateFile(const std::string& name, std::size_t limit, const FileChange& change) override;
  void warn(const std::string& text) override { real_.warn(text); }
  void quit() override { real_.quit(); }

 private:
  void eventStarted(std::int64_t at) override { record_.eventStarted(at); }
  void eventDone(const record::Command& event) override {
    record_.eventDone(event);
    checkWritten();
  }
  void ended(std::int64_t at) override {
    record_.finish(at);
    checkWritten();
  }
  std::pair<int, int> desktopRead();  // width, height
  // A record that cannot be written (a full disk) is said once; play goes on without it.
  void checkWritten();

  QtHost& real_;
  std::ostream& out_;
  record::SessionRecord record_;
  bool failed_ = false;
};

}  // namespace omok
