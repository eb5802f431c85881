#include "ui/sound/Music.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <QFile>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "host/Query.h"
#include "host/WorkingFiles.h"

namespace omok {

namespace {

// Larger files are no background music; refusing them keeps play() quick.
constexpr qint64 kMaxMidiBytes = 4 << 20;

struct Log {
  std::mutex mutex;
  std::string lastLibraryMessage;
  std::set<std::string> told;
  std::string output;  // the audio driver opened last
};

Log& musicLog() {
  static Log l;
  return l;
}

// FluidSynth logs from the audio thread too; keep the last word for our own one-line report.
void keepLibraryMessage(int /*level*/, const char* message, void* /*data*/) {
  std::lock_guard lock(musicLog().mutex);
  musicLog().lastLibraryMessage = message != nullptr ? message : "";
}

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void routeLibraryLogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
      fluid_set_log_function(level, keepLibraryMessage, nullptr);
    snd_lib_error_set_handler(quietAlsa);
  });
}

// Each problem is told once per run, from whichever thread meets it.
void reportOnce(const std::string& problem) {
  std::string detail;
  {
    std::lock_guard lock(musicLog().mutex);
    detail = std::exchange(musicLog().lastLibraryMessage, {});
    if (!musicLog().told.insert(problem).second) return;
  }
  if (detail.empty())
    std::fprintf(stderr, "omok: music: %s; staying silent\n", problem.c_str());
  else
    std::fprintf(stderr, "omok: music: %s (%s); staying silent\n", problem.c_str(), detail.c_str());
}

template <auto Delete>
struct Deleter {
  template <typename T>
  void operator()(T* p) const {
    Delete(p);
  }
};

struct PlayerDeleter {
  void operator()(fluid_player_t* p) const {
    fluid_player_stop(p);
    delete_fluid_player(p);
  }
};

using SettingsPtr = std::unique_ptr<fluid_settings_t, Deleter<delete_fluid_settings>>;
using SynthPtr = std::unique_ptr<fluid_synth_t, Deleter<delete_fluid_synth>>;
using PlayerPtr = std::unique_ptr<fluid_player_t, PlayerDeleter>;
using DriverPtr = std::unique_ptr<fluid_audio_driver_t, Deleter<delete_fluid_audio_driver>>;

// Only a regular file, opened without blocking (a FIFO would freeze the game) and read up to one
// byte past the cap (a device reports no size and never ends), so a larger one is refused.
QByteArray readMidi(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = readFileStart(path.parent_path(), path.filename().string(),
                                                         static_cast<std::size_t>(kMaxMidiBytes) + 1);
  if (!bytes || bytes->size() > static_cast<std::size_t>(kMaxMidiBytes)) return {};
  return QByteArray::fromStdString(*bytes);
}

// A looping player retries a file it cannot read for ever, so try it once in a scratch player
// that plays one pass and is driven by hand.
bool playableMidi(const QByteArray& midi) {
  if (!midi.startsWith("MThd")) return false;
  routeLibraryLogs();
  SettingsPtr settings(new_fluid_settings());
  if (!settings) return false;
  fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
  SynthPtr synth(new_fluid_synth(settings.get()));
  if (!synth) return false;
  PlayerPtr player(new_fluid_player(synth.get()));
  if (!player ||
      fluid_player_add_mem(player.get(), midi.constData(), static_cast<size_t>(midi.size())) != FLUID_OK ||
      fluid_player_play(player.get()) != FLUID_OK)
    return false;
  float left[64], right[64];
  for (int block = 0; block < 8 && fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING; ++block)
    fluid_synth_write_float(synth.get(), 64, left, 0, 1, right, 0, 1);
  return fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING &&
         fluid_player_get_total_ticks(player.get()) > 0;
}

// Voices kept ready: a stereo sample takes two, and the pieces never sound more than a dozen
// notes at once.
constexpr int kVoices = 64;

// The desktop's sound server first (PipeWire serves PulseAudio clients), where the mixer shows
// the game by name; the sound card straight through ALSA when no server answers.
constexpr const char* kDrivers[] = {"pulseaudio", "alsa"};

fluid_audio_driver_t* openSoundOutput(fluid_settings_t* settings, fluid_synth_t* synth) {
  for (const char* driver : kDrivers) {
    fluid_settings_setstr(settings, "audio.driver", driver);
    if (std::string_view(driver) == "pulseaudio")
      fluid_settings_setstr(settings, "audio.pulseaudio.media-role", "game");
    if (fluid_audio_driver_t* d = new_fluid_audio_driver(settings, synth)) {
      std::lock_guard lock(musicLog().mutex);
      musicLog().output = driver;
      return d;
    }
  }
  return nullptr;
}

}  // namespace

void nameSoundStream() {
  // The sound server names the stream's client from these; a value the player set stays.
  setenv("PULSE_PROP_application.name", "토롱오목", 0);
  setenv("PULSE_PROP_application.id", "omok", 0);
  setenv("PULSE_PROP_application.icon_name", "omok", 0);
}

// Owns the FluidSynth handles and the thread that sets them up and switches pieces. The UI
// thread only leaves a wish (a piece or silence); the newest wish wins.
class Music::Engine {
 public:
  Engine() : worker_([this] { run(); }) {}

  ~Engine() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }

  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void play(QByteArray midi, std::string name, bool loop) {
    wish({std::move(midi), std::move(name), loop}, State::Starting);
  }
  void stop() { wish({}, State::Stopped); }

  State state() const {
    std::lock_guard lock(mutex_);
    return state_;
  }

 private:
  struct Wish {
    QByteArray midi;  // empty: silence
    std::string name;
    bool loop = true;
  };

  void wish(Wish w, State state) {
    {
      std::lock_guard lock(mutex_);
      wish_ = std::move(w);
      state_ = state;
    }
    wake_.notify_one();
  }

  // True when the UI has asked for something newer, or for the end.
  bool superseded() const {
    std::lock_guard lock(mutex_);
    return quit_ || wish_.has_value();
  }

  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return quit_ || wish_.has_value(); });
      if (quit_) break;
      Wish w = std::move(*wish_);
      wish_.reset();
      lock.unlock();
      std::optional<State> result;
      if (w.midi.isEmpty()) {
        silence();
        result = State::Stopped;
      } else {
        result = start(w);
      }
      lock.lock();
      if (!wish_ && result) state_ = *result;
    }
    lock.unlock();
    // The driver calls into the synth from its own thread: it goes first, the settings last.
    driver_.reset();
    player_.reset();
    synth_.reset();
    settings_.reset();
    trimMemory();
  }

  static void trimMemory() {
#ifdef __GLIBC__
    // The thread's allocator arena keeps what the synthesiser freed unless told to give it back.
    malloc_trim(0);
#endif
  }

  bool load() {
    settings_.reset(new_fluid_settings());
    if (settings_) {
      fluid_settings_setnum(settings_.get(), "synth.gain", 0.5);
      // The pieces use a handful of instruments and few notes at once: only their samples are
      // read, and fewer voices are kept ready (together some 8 MB less).
      fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", 1);
      fluid_settings_setint(settings_.get(), "synth.polyphony", kVoices);
      synth_.reset(new_fluid_synth(settings_.get()));
    }
    if (!synth_ || fluid_synth_sfload(synth_.get(), kSoundfont, 1) == FLUID_FAILED) {
      reportOnce(std::string("cannot load the soundfont ") + kSoundfont);
      synth_.reset();
      settings_.reset();
      return false;
    }
    return true;
  }

  void silence() {
    driver_.reset();  // before the player it drives
    player_.reset();
    if (synth_) fluid_synth_system_reset(synth_.get());
  }

  // The state the piece ended in; nothing when a newer wish came in meanwhile.
  std::optional<State> start(const Wish& w) {
    silence();
    if (!synth_ && !load()) return State::Silent;
    if (superseded()) return std::nullopt;
    player_.reset(new_fluid_player(synth_.get()));
    if (!player_ || fluid_player_add_mem(player_.get(), w.midi.constData(),
                                         static_cast<size_t>(w.midi.size())) != FLUID_OK) {
      reportOnce("cannot start a player for \"" + w.name + "\"");
      silence();
      return State::Silent;
    }
    // A looping piece starts again at its end; an effect plays once.
    fluid_player_set_loop(player_.get(), w.loop ? -1 : 1);
    driver_.reset(openSoundOutput(settings_.get(), synth_.get()));
    if (!driver_) {
      reportOnce("no sound server or sound device");
      // Nothing will sound: the synthesiser and its samples go until the next piece tries again.
      silence();
      synth_.reset();
      settings_.reset();
      trimMemory();
      return State::Silent;
    }
    fluid_player_play(player_.get());
    return State::Sounding;
  }

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Wish> wish_;
  State state_ = State::Stopped;
  bool quit_ = false;

  // Used by the worker alone; released in reverse order: driver, player, synth, settings.
  SettingsPtr settings_;
  SynthPtr synth_;
  PlayerPtr player_;
  DriverPtr driver_;

  std::thread worker_;  // last: it starts once everything above exists
};

Music::Music(const QString& folder) : Music(std::filesystem::path(QFile::encodeName(folder).toStdString())) {}

Music::Music(std::filesystem::path folder) : folder_(std::move(folder)) {
  routeLibraryLogs();
}

std::string Music::soundOutput() {
  std::lock_guard lock(musicLog().mutex);
  return musicLog().output;
}

Music::~Music() = default;

bool Music::playable(const QString& path) {
  return playableMidi(readMidi(QFile::encodeName(path).toStdString()));
}

void Music::stop() {
  if (engine_) engine_->stop();
}

Music::State Music::state() const {
  return engine_ ? engine_->state() : State::Stopped;
}

bool Music::playing() const {
  const State s = state();
  return s == State::Starting || s == State::Sounding;
}

bool Music::play(const std::string& file, Repeat repeat) {
  const std::filesystem::path path = findFileNoCase(folder_, file);
  if (path.empty()) {
    stop();
    reportOnce("\"" + toLowerAscii(file) + "\" not found");
    return false;
  }
  QByteArray midi = readMidi(path);
  if (!playableMidi(midi)) {
    stop();
    reportOnce("\"" + toLowerAscii(file) + "\" is not a playable MIDI file");
    return false;
  }
  if (!engine_) engine_ = std::make_unique<Engine>();
  engine_->play(std::move(midi), toLowerAscii(file), repeat == Repeat::Loop);
  return true;
}

}  // namespace omok
