/*
 * Plays one MIDI file at a time in a loop through FluidSynth, and stays silent with a short report
 * on stderr when something is missing. play() ends the old piece, finds the file, tries it in a
 * scratch player and only then builds the real player and audio driver. The synth and its
 * soundfont are kept between pieces, while player and driver are made anew for each. Library
 * messages are caught under a mutex and added to the next report.
 */
#include "ui/Music.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <QFile>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

#include "host/Query.h"
#include "ui/Pictures.h"

namespace omok {

namespace {

std::mutex& logMutex() {
  static std::mutex m;
  return m;
}

// Shared between threads: hold logMutex() while using it.
std::string& lastLibraryMessage() {
  static std::string s;
  return s;
}

// FluidSynth logs from the audio thread too; keep the last word for our own one-line report.
void keepLibraryMessage(int /*level*/, const char* message, void* /*data*/) {
  std::lock_guard lock(logMutex());
  lastLibraryMessage() = message != nullptr ? message : "";
}

// Does nothing, which keeps ALSA from printing its own errors to stderr.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void routeLibraryLogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
      fluid_set_log_function(level, keepLibraryMessage, nullptr);
    snd_lib_error_set_handler(quietAlsa);
  });
}

// Each problem is told once per run.
void reportOnce(const std::string& problem) {
  static std::set<std::string> told;
  // insert() reports false for a problem already told. The set has no lock of its own, so calls
  // must come from one thread.
  if (!told.insert(problem).second) return;
  std::string detail;
  {
    std::lock_guard lock(logMutex());
    // Takes the message and leaves it empty, so a later report does not repeat it. The lock ends
    // before the printing.
    detail = std::exchange(lastLibraryMessage(), {});
  }
  if (detail.empty())
    std::fprintf(stderr, "omok: music: %s; staying silent\n", problem.c_str());
  else
    std::fprintf(stderr, "omok: music: %s (%s); staying silent\n", problem.c_str(), detail.c_str());
}

}  // namespace

Music::Music(QString folder) : folder_(std::move(folder)) {
  routeLibraryLogs();
}

Music::~Music() {
  // Driver and player use the synth, and the synth uses the settings, so they go in that order.
  stop();
  if (synth_ != nullptr) delete_fluid_synth(synth_);
  if (settings_ != nullptr) delete_fluid_settings(settings_);
}

bool Music::playable(const QString& path) {
  routeLibraryLogs();
  const QByteArray name = QFile::encodeName(path);
  if (!fluid_is_midifile(name.constData())) return false;
  // A looping player retries a file it cannot read for ever, so try it once in a scratch
  // player that plays one pass and is driven by hand.
  fluid_settings_t* settings = new_fluid_settings();
  // Time advances with the samples rendered, not with the clock, so the loop below can drive the
  // player without a sound device.
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_player_t* player = synth != nullptr ? new_fluid_player(synth) : nullptr;
  bool ok = false;
  if (player != nullptr && fluid_player_add(player, name.constData()) == FLUID_OK &&
      fluid_player_play(player) == FLUID_OK) {
    float left[64], right[64];
    // Eight blocks of 64 frames are enough to make the player load the file. One it cannot read
    // ends the single pass, so the status is no longer playing.
    for (int block = 0; block < 8 && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING; ++block)
      fluid_synth_write_float(synth, 64, left, 0, 1, right, 0, 1);
    ok = fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && fluid_player_get_total_ticks(player) > 0;
    fluid_player_stop(player);
  }
  if (player != nullptr) delete_fluid_player(player);
  if (synth != nullptr) delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return ok;
}

void Music::stop() {
  // The driver calls into the synth from its own thread: it goes first.
  if (driver_ != nullptr) {
    delete_fluid_audio_driver(driver_);
    driver_ = nullptr;
  }
  if (player_ != nullptr) {
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
  }
  // The synth lives on for the next piece, so sounding notes and channel settings are cleared.
  if (synth_ != nullptr) fluid_synth_system_reset(synth_);
}

bool Music::play(const std::string& file) {
  // Comes first, so the old piece ends even when the new one cannot be played.
  stop();
  const QString path = findFileNoCase(folder_, QString::fromStdString(file));
  if (path.isEmpty()) {
    reportOnce("\"" + toLowerAscii(file) + "\" not found");
    return false;
  }
  if (!playable(path)) {
    reportOnce("\"" + toLowerAscii(file) + "\" is not a playable MIDI file");
    return false;
  }
  if (synth_ == nullptr) {
    settings_ = new_fluid_settings();
    fluid_settings_setnum(settings_, "synth.gain", 0.5);
    synth_ = new_fluid_synth(settings_);
    // The last argument makes the channels pick up their presets from the new font.
    if (synth_ == nullptr || fluid_synth_sfload(synth_, kSoundfont, 1) == FLUID_FAILED) {
      reportOnce(std::string("cannot load the soundfont ") + kSoundfont);
      if (synth_ != nullptr) delete_fluid_synth(synth_);
      synth_ = nullptr;
      return false;
    }
  }
  player_ = new_fluid_player(synth_);
  const QByteArray name = QFile::encodeName(path);
  if (player_ == nullptr || fluid_player_add(player_, name.constData()) != FLUID_OK) {
    reportOnce("cannot start a player for \"" + file + "\"");
    stop();
    return false;
  }
  fluid_player_set_loop(player_, -1);  // the end of the piece starts it again
  // From here the driver's thread pulls sound from the synth. The player starts only afterwards,
  // so a missing device is noticed before the music runs.
  driver_ = new_fluid_audio_driver(settings_, synth_);
  if (driver_ == nullptr) {
    reportOnce("no sound device");
    // Frees the player made above, leaving nothing half started.
    stop();
    return false;
  }
  fluid_player_play(player_);
  return true;
}

}  // namespace omok
