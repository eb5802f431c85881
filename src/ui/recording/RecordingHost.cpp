#include "ui/recording/RecordingHost.h"

namespace omok {

using record::QueuedAnswer;

RecordingHost::RecordingHost(QtHost& real, std::ostream& out) : real_(real), out_(out), record_(out) {
  checkWritten();
  real_.observe(*this);
}

void RecordingHost::checkWritten() {
  if (failed_ || out_.good()) return;
  failed_ = true;
  real_.warn("the record cannot be written; the game goes on without it");
}

RecordingHost::~RecordingHost() {
  // The record ends here at the latest, whatever the real host does afterwards.
  record_.finish(real_.clockMs());
  checkWritten();
  real_.stopObserving();
}

Answer RecordingHost::message(const std::string& title, const std::string& text, Buttons buttons) {
  const Answer answer = real_.message(title, text, buttons);
  if (!real_.ended())
    record_.answer({answer == Answer::Ok    ? QueuedAnswer::Kind::Ok
                    : answer == Answer::Yes ? QueuedAnswer::Kind::Yes
                                            : QueuedAnswer::Kind::No,
                    ""});
  return answer;
}

std::optional<std::string> RecordingHost::input(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) {
  std::optional<std::string> typed = real_.input(prompt, title, defaultText);
  if (!real_.ended())
    record_.answer(typed ? QueuedAnswer{QueuedAnswer::Kind::Text, *typed}
                         : QueuedAnswer{QueuedAnswer::Kind::Cancel, ""});
  return typed;
}

double RecordingHost::random() {
  const double r = real_.random();
  record_.random(r);
  return r;
}

DateTime RecordingHost::now() {
  const DateTime d = real_.now();
  record_.date(d, real_.clockMs());
  return d;
}

// Read once and recorded as read, so the record never holds another size than the game took.
std::pair<int, int> RecordingHost::desktopRead() {
  const std::pair<int, int> size{real_.desktopWidth(), real_.desktopHeight()};
  record_.desktop(size.first, size.second, real_.clockMs());
  return size;
}

int RecordingHost::desktopWidth() {
  return desktopRead().first;
}

int RecordingHost::desktopHeight() {
  return desktopRead().second;
}

void RecordingHost::screenChanged(FormId id, ScreenEvent event, Screen& screen) {
  real_.screenChanged(id, event, screen);
}

// The record holds what the game took from the file, its first line, and nothing more of it.
FileUpdate RecordingHost::updateFile(const std::string& name, std::size_t limit, const FileChange& change) {
  std::string written;
  const FileUpdate done = real_.updateFile(name, limit, [&](const std::optional<std::string>& start) {
    record_.fileRead(name, start, real_.clockMs());
    written = change(start);
    return written;
  });
  if (done == FileUpdate::Replaced) record_.fileWritten(name, written);
  return done;
}

}  // namespace omok
