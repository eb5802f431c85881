#include "ui/sound/Music.h"

#include <QFile>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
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
#include "ui/sound/MidiCheck.h"
#include "ui/sound/SoundServerLogs.h"
#include "ui/sound/SoundStream.h"

namespace omok {

namespace {

// Larger files are no background music; refusing them keeps play() quick.
constexpr qint64 kMaxMidiBytes = 4 << 20;

struct Log {
  std::mutex mutex;
  std::set<std::string> told;
  std::string output;  // the audio driver opened last
  bool gone = false;   // an output's loss has been told, and none has opened since
};

Log& musicLog() {
  static Log l;
  return l;
}

// Each problem is told once per run, from whichever thread meets it.
void reportOnce(const std::string& problem, const std::string& detail = {}) {
  {
    std::lock_guard lock(musicLog().mutex);
    if (!musicLog().told.insert(problem).second) return;
  }
  if (detail.empty())
    std::fprintf(stderr, "omok: music: %s; staying silent\n", problem.c_str());
  else
    std::fprintf(stderr, "omok: music: %s (%s); staying silent\n", problem.c_str(), detail.c_str());
}

// A piece's bytes, or what keeps the file from being played.
struct Piece {
  QByteArray midi;
  std::string problem;
};

// Only a regular file, opened without blocking (a FIFO would freeze the game) and read up to one
// byte past the cap (a device reports no size and never ends), so a larger one is refused. A
// looping player retries a file it cannot read for ever: only a whole one is played.
Piece readPiece(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {{}, "it is no regular file"};
  const std::optional<std::string> bytes = readFileStart(path, static_cast<std::size_t>(kMaxMidiBytes) + 1);
  if (!bytes) return {{}, "it cannot be read"};
  if (bytes->size() > static_cast<std::size_t>(kMaxMidiBytes)) return {{}, "it is larger than 4 MB"};
  if (std::optional<std::string> problem = midiProblem(*bytes)) return {{}, std::move(*problem)};
  return {QByteArray::fromStdString(*bytes), {}};
}

// How the system mixer shows the music: under the game's name and its desktop entry's icon.
StreamLabel streamLabel(const std::string& piece) {
  return {.application = "토롱오목",
          .applicationId = OMOK_APP_ID,
          .iconName = OMOK_APP_ID,
          .role = "game",
          .mediaName = piece};
}

}  // namespace

// Owns the synthesiser, its output and the thread that sets them up and switches pieces. The UI
// thread only leaves a wish (a piece or silence); the newest wish wins. When the output goes (the
// sound server ended) a looping piece waits for it and plays on once it is back.
class Music::Engine {
 public:
  explicit Engine(Backend backend) : backend_(std::move(backend)), worker_([this] { run(); }) {}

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

  // Called from the output's thread when the piece `piece`, played once, has ended, or when
  // the output of `piece` has gone.
  void ended(unsigned piece) {
    {
      std::lock_guard lock(mutex_);
      ended_ = piece;
    }
    wake_.notify_one();
  }
  void lost(unsigned piece) {
    {
      std::lock_guard lock(mutex_);
      lost_ = piece;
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
      const auto due = [this] { return quit_ || wish_.has_value() || ended_ == piece_ || lost_ == piece_; };
      // Waiting for the output, the worker tries it again now and then.
      const bool retry = waiting_ && !wake_.wait_for(lock, kOutputRetry, due);
      if (!waiting_) wake_.wait(lock, due);
      if (quit_) break;
      if (!wish_) {
        std::optional<State> result;
        const bool gone = lost_ == piece_, end = ended_ == piece_;
        lost_.reset();
        ended_.reset();
        lock.unlock();
        if (gone && stream_) {  // not a stream that has already been let go
          result = outputGone("the stream has ended");
        } else if (end) {
          // A piece played once has ended: its stream goes, and nothing wakes for silence.
          silence();
          result = State::Stopped;
        } else if (retry && openOutput()) {
          result = State::Sounding;
        }
        lock.lock();
        if (!wish_ && result) state_ = *result;
        continue;
      }
      Wish w = std::move(*wish_);
      wish_.reset();
      lock.unlock();
      std::optional<State> result;
      waiting_ = false;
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
    // The output renders from its own thread: it goes first.
    stream_.reset();
    synth_.reset();
    trimMemory();
  }

  static void trimMemory() {
#ifdef __GLIBC__
    // The thread's allocator arena keeps what the synthesiser freed unless told to give it back.
    malloc_trim(0);
#endif
  }

  bool load(std::string_view midi) {
    std::string why;
    synth_.reset();
    trimMemory();
    if (sound_ == nullptr) sound_ = backend_(why);
    if (sound_ != nullptr) synth_ = sound_->synthesiser(kSoundfont, {midi}, why);
    if (!synth_) reportOnce(why);
    return synth_ != nullptr;
  }

  void silence() {
    stream_.reset();  // before the synthesiser it renders
    if (synth_) synth_->clear();
  }

  // The state the piece ended in; nothing when a newer wish came in meanwhile.
  std::optional<State> start(const Wish& w) {
    silence();
    const std::string_view midi(w.midi.constData(), static_cast<std::size_t>(w.midi.size()));
    // The soundfont holds the presets of the piece played first; one that needs others loads it
    // anew.
    if ((!synth_ || !synth_->covers(midi)) && !load(midi)) return State::Silent;
    if (superseded()) return std::nullopt;
    if (!synth_->start(midi, w.loop)) {
      reportOnce("cannot start a player for \"" + w.name + "\"");
      silence();
      return State::Silent;
    }
    ++piece_;
    name_ = w.name;
    once_ = !w.loop;
    if (openOutput()) return State::Sounding;
    if (superseded()) return std::nullopt;
    // A sound server heard before, or one that is there and does not answer, is waited for.
    if (!once_ && (hung_ || !Music::soundOutput().empty())) return outputGone(why_);
    reportOnce("no sound server or sound device", why_);
    // Nothing will sound: the synthesiser and its samples go until the next piece tries again.
    silence();
    synth_.reset();
    trimMemory();
    return State::Silent;
  }

  // Opens a stream for the piece in the synthesiser; false, with why in why_, when none opens.
  bool openOutput() {
    Synthesiser* synth = synth_.get();
    const unsigned piece = piece_;
    const bool once = once_;
    why_.clear();
    stream_ = sound_->stream(
        streamLabel(name_),
        [this, synth, piece, once, told = false](float* out, std::size_t frames) mutable {
          synth->render(out, frames);
          if (once && !told && synth->finished()) {
            told = true;
            ended(piece);
          }
        },
        why_, {.abandon = [this] { return superseded(); }, .lost = [this, piece] { lost(piece); }}, &hung_,
        kMusicBuffering);
    if (!stream_) return false;
    waiting_ = false;
    std::lock_guard lock(musicLog().mutex);
    musicLog().output = stream_->driver();
    musicLog().gone = false;
    return true;
  }

  // The output went or did not answer: a looping piece waits for it, saying so once however
  // many players wait; a piece played once goes.
  State outputGone(const std::string& why) {
    stream_.reset();
    if (once_) {
      silence();
      return State::Stopped;
    }
    waiting_ = true;
    {
      std::lock_guard lock(musicLog().mutex);
      if (std::exchange(musicLog().gone, true)) return State::Silent;
    }
    std::fprintf(stderr,
                 "omok: music: the sound output has gone (%s); the music plays again once it is back\n",
                 why.c_str());
    return State::Silent;
  }

  static constexpr std::chrono::milliseconds kOutputRetry{1000};

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Wish> wish_;
  State state_ = State::Stopped;
  bool quit_ = false;
  std::optional<unsigned> ended_;  // the piece played once that has ended
  std::optional<unsigned> lost_;   // the piece whose output has gone

  const Backend backend_;
  // Used by the worker alone; the stream goes before the synthesiser it renders.
  SoundBackend* sound_ = nullptr;
  std::unique_ptr<Synthesiser> synth_;
  std::unique_ptr<SoundStream> stream_;
  unsigned piece_ = 0;  // counts the pieces started; the stream renders the last
  std::string name_;    // the piece in the synthesiser
  bool once_ = false;
  bool waiting_ = false;  // for an output to come back
  bool hung_ = false;     // the last open found a server that did not answer
  std::string why_;       // why the last open failed

  std::thread worker_;  // last: it starts once everything above exists
};

Music::Music(const QString& folder, Backend backend)
    : Music(std::filesystem::path(QFile::encodeName(folder).toStdString()), std::move(backend)) {}

Music::Music(std::filesystem::path folder, Backend backend)
    : folder_(std::move(folder)), backend_(std::move(backend)) {
  routeSoundServerLogs();
}

std::string Music::soundOutput() {
  std::lock_guard lock(musicLog().mutex);
  return musicLog().output;
}

Music::~Music() = default;

bool Music::playable(const QString& path) {
  return readPiece(QFile::encodeName(path).toStdString()).problem.empty();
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
  const std::string name = "\"" + toLowerAscii(file) + "\"";
  std::filesystem::path path = findFileNoCase(folder_, file);
  std::error_code ec;
  if (path.empty() && std::filesystem::exists(folder_ / file, ec)) path = folder_ / file;  // no regular file
  if (path.empty()) {
    stop();
    reportOnce(name + " not found");
    return false;
  }
  Piece piece = readPiece(path);
  if (!piece.problem.empty()) {
    stop();
    reportOnce(name + " cannot be played", piece.problem);
    return false;
  }
  if (!engine_) engine_ = std::make_unique<Engine>(backend_);
  engine_->play(std::move(piece.midi), toLowerAscii(file), repeat == Repeat::Loop);
  return true;
}

}  // namespace omok
