/*
 * Plays the machine the game runs on, without windows or sound. Message and input boxes take their
 * answers from a queue, chance comes from queued numbers or a seeded generator, and time is the
 * number now_, which runUntil moves forward. Boxes, screen changes and music are written to the
 * trace with that time. A missing or unplayable music file only draws a warning on standard error.
 */
#include "SimHost.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "Midi.h"
#include "host/Query.h"
#include "host/WorkingFiles.h"
#include "record/Print.h"

namespace omok::sim {

namespace fs = std::filesystem;

namespace {

// The answer as the runner's error names it.
std::string answerNamed(const QueuedAnswer& a) {
  return a.kind == QueuedAnswer::Kind::Text ? "a text" : record::answerWord(a);
}

}  // namespace

SimHost::SimHost(Trace& trace, fs::path assets) : trace_(trace), assets_(std::move(assets)) {
  // Seeded from the start, so a script without a seed command still gets the same numbers on every
  // run.
  seed(1);
}

Answer SimHost::message(const std::string& title, const std::string& text, Buttons buttons) {
  const bool yesNo = buttons == Buttons::YesNo;
  // Once the program has ended, a box gets its default answer at once, uses up nothing from the
  // queue and leaves no trace line.
  if (quitted()) return yesNo ? Answer::No : Answer::Ok;
  Answer answer = yesNo ? Answer::No : Answer::Ok;
  bool byDefault = answers_.empty();
  if (!byDefault) {
    const QueuedAnswer a = answers_.front();
    const bool fits = yesNo ? a.kind == QueuedAnswer::Kind::Yes || a.kind == QueuedAnswer::Kind::No
                            : a.kind == QueuedAnswer::Kind::Ok;
    // Answers are taken strictly in order: a misfit at the front is an error, and is not passed
    // over for a later one that would fit.
    if (!fits) {
      throw ScriptError(std::string("the queued answer ") + answerNamed(a) +
                        " does not fit the message box " + formatText(title) +
                        (yesNo ? " (yes or no)" : " (ok)"));
    }
    answers_.pop_front();
    answer = a.kind == QueuedAnswer::Kind::Yes  ? Answer::Yes
             : a.kind == QueuedAnswer::Kind::No ? Answer::No
                                                : Answer::Ok;
  }
  const char* shown = answer == Answer::Yes ? "yes" : answer == Answer::No ? "no" : "ok";
  trace_.event(now_, "message " + formatText(title) + " " + formatText(text) + (yesNo ? " yesno" : " ok") +
                         " -> " + shown + (byDefault ? " (default)" : ""));
  return answer;
}

std::optional<std::string> SimHost::input(const std::string& prompt, const std::string& title,
                                          const std::string& defaultText) {
  if (quitted()) return std::nullopt;
  // Stays empty both for a queued cancel and for an empty queue. A queued text without characters
  // is still a text, not a cancel.
  std::optional<std::string> typed;
  bool byDefault = answers_.empty();
  if (!byDefault) {
    const QueuedAnswer a = answers_.front();
    if (a.kind != QueuedAnswer::Kind::Text && a.kind != QueuedAnswer::Kind::Cancel) {
      throw ScriptError(std::string("the queued answer ") + answerNamed(a) + " does not fit the input box " +
                        formatText(title) + " (a text or cancel)");
    }
    answers_.pop_front();
    if (a.kind == QueuedAnswer::Kind::Text) typed = a.text;
  }
  trace_.event(now_, "input " + formatText(title) + " " + formatText(prompt) + " " + formatText(defaultText) +
                         " -> " + (typed ? formatText(*typed) : std::string("cancel")) +
                         (byDefault ? " (default)" : ""));
  return typed;
}

void SimHost::seed(std::int64_t n) {
  // A negative seed wraps around in the cast: -1 becomes 2^64 - 1.
  random_.seed(static_cast<std::uint64_t>(n));
}

// Queued numbers go first and leave the generator where it was, so its own sequence carries on
// unbroken once the queue is empty.
double SimHost::random() {
  if (!randoms_.empty()) {
    const double r = randoms_.front();
    randoms_.pop_front();
    return r;
  }
  return random_.next();
}

void SimHost::setDate(const DateTime& d) {
  date_ = d;
  // The virtual clock is not reset, so the moment of setting is kept to count from. With the date
  // set at 90000 and the clock at 209999, now() adds 119999 / 60000 = 1 minute.
  dateSetAt_ = now_;
}

DateTime SimHost::now() {
  // Whole minutes passed on the virtual clock since the date was set.
  return addMinutes(date_, (now_ - dateSetAt_) / 60000);
}

void SimHost::setDesktop(int width, int height) {
  desktopWidth_ = width;
  desktopHeight_ = height;
}

// Creation and closing are also passed on to the dispatcher. Their trace line comes first, ahead
// of anything the dispatcher does about them.
void SimHost::screenChanged(FormId id, ScreenEvent event, Screen& screen) {
  const std::string name = formName(id);
  switch (event) {
    case ScreenEvent::Created:
      trace_.event(now_, "create " + name);
      dispatcher_.screenCreated(screen);
      break;
    case ScreenEvent::Shown: trace_.event(now_, "show " + name); break;
    case ScreenEvent::Hidden: trace_.event(now_, "hide " + name); break;
    case ScreenEvent::Closed:
      trace_.event(now_, "close " + name);
      dispatcher_.screenClosed(screen);
      break;
  }
}

void SimHost::checkMusic(const std::string& file) const {
  // The working folder comes before the assets, and the first file found decides: an unplayable
  // one there is warned about even if the assets hold a good one.
  for (const fs::path& folder : {fs::path("."), assets_}) {
    const fs::path path = findFileNoCase(folder, file);
    if (path.empty()) continue;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<std::int64_t> length = midiDurationMs(bytes);
    // A length of 0 counts as unplayable too. insert is reached only for such a file and reports
    // true only the first time, so a tune asked for again warns once.
    if ((!length || *length <= 0) && warned_.insert(file).second)
      std::cerr << "omok-sim: " << path.string() << " is not a playable MIDI file; the music stays silent\n";
    return;
  }
  if (warned_.insert(file).second)
    std::cerr << "omok-sim: music " << file << " not found; the music stays silent\n";
}

void SimHost::playLoop(FormId /*owner*/, const std::string& file) {
  if (quitted()) return;
  trace_.event(now_, "music " + formatText(file));
  checkMusic(file);
}

void SimHost::playEffect(const std::string& file) {
  if (quitted()) return;
  // Only the trace line depends on the switch; the file is checked either way.
  if (traceEffects_) trace_.event(now_, "effect " + formatText(file));
  checkMusic(file);
}

void SimHost::warn(const std::string& text) {
  std::cerr << "omok: " << text << "\n";
}

// The working folder by the relative name ".", which holds however deep it lies.
FileUpdate SimHost::updateFile(const std::string& name, std::size_t limit, const FileChange& change) {
  return omok::updateFile(".", name, limit, change);
}

void SimHost::quit() {
  // A call after the end returns here, so the trace gets no second quit line.
  if (quitted()) return;
  trace_.event(now_, "quit");
  trace_.silence();
  dispatcher_.end();
}

bool SimHost::runUntil(std::int64_t until, const std::function<bool()>& stop) {
  // The clock takes on each time the dispatcher hands over, and max keeps it from going back. With
  // now_ at 1000 and something handed over for 1200, the handler sees 1200.
  const bool stopped = dispatcher_.runDue(
      until, Dispatcher::Lateness::Exact, [this](std::int64_t at) { now_ = std::max(now_, at); }, stop);
  // Without a stop the clock goes on to the full time asked for, even when nothing was due; a stop
  // leaves it where it was.
  if (!stopped) now_ = std::max(now_, until);
  return stopped;
}

}  // namespace omok::sim
