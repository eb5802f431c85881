#include "ui/sound/EffectPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "host/Query.h"
#include "host/WorkingFiles.h"
#include "ui/sound/MidiCheck.h"
#include "ui/sound/Music.h"
#include "ui/sound/SoundServerLogs.h"

namespace omok {

namespace {

using Clock = std::chrono::steady_clock;

// An effect is a few kilobytes of notes; anything larger is no effect of ours.
constexpr std::size_t kMaxEffectBytes = 64 << 10;

// The file `file` of `folder` if it is a MIDI file with notes to play; nothing, said once, if not.
std::optional<std::string> readEffect(const std::filesystem::path& folder, const std::string& file) {
  std::optional<std::string> midi = readFileStart(folder, file, kMaxEffectBytes + 1);
  if (!midi || midi->size() > kMaxEffectBytes || !midi->starts_with("MThd") || midiProblem(*midi)) {
    std::fprintf(stderr, "omok: effects: \"%s\" is missing or no playable MIDI file; it stays silent\n",
                 file.c_str());
    return std::nullopt;
  }
  return midi;
}

void trimMemory() {
#ifdef __GLIBC__
  // The allocator's arenas keep what the synthesisers freed unless told to give it back.
  malloc_trim(0);
#endif
}

StreamLabel effectsLabel() {
  return {.application = "토롱오목",
          .applicationId = OMOK_APP_ID,
          .iconName = OMOK_APP_ID,
          .role = "game",
          .mediaName = "effects"};
}

}  // namespace

EffectPlayer::EffectPlayer(std::filesystem::path folder, std::vector<std::string> files, Backend backend)
    : folder_(std::move(folder)), files_(std::move(files)), backend_(std::move(backend)) {
  routeSoundServerLogs();
  worker_ = std::thread([this] { run(); });
}

EffectPlayer::~EffectPlayer() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void EffectPlayer::play(const std::string& file) {
  const std::string name = toLowerAscii(file);
  {
    std::lock_guard lock(mutex_);
    if (quit_) return;
    if (ready_) {
      const auto midi = midis_.find(name);
      if (midi != midis_.end() && !midi->second) return;  // missing or unplayable: said once already
    }
    if (std::shared_ptr<const EffectClip> clip = kept_.find(name)) {
      mix_.start(name, std::move(clip));
      quietSince_ = Clock::now();
    } else {
      asked_.push_back(name);
    }
    wantStream_ = true;
  }
  wake_.notify_one();
}

std::size_t EffectPlayer::sounding() const {
  std::lock_guard lock(mutex_);
  return mix_.count();
}

bool EffectPlayer::streamOpen() const {
  std::lock_guard lock(mutex_);
  return stream_ != nullptr;
}

bool EffectPlayer::ready() const {
  std::lock_guard lock(mutex_);
  return ready_;
}

std::size_t EffectPlayer::bytes() const {
  std::lock_guard lock(mutex_);
  return kept_.bytes();
}

// Called from the stream's thread.
void EffectPlayer::render(float* out, std::size_t frames) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    const bool was = mix_.sounding();
    mix_.mix(out, frames);
    for (auto& [name, clip] : mix_.takeRendered()) {
      if (clip->empty()) {
        silent_.push_back(name);
        wake = true;
      } else {
        kept_.keep(name, std::move(clip));
      }
    }
    rendered_ = Clock::now();
    wake = wake || mix_.spent();  // their synthesisers go on the player's thread
    if (was && !mix_.sounding()) {
      quietSince_ = rendered_;
      wake = true;  // the linger starts
    }
  }
  if (wake) wake_.notify_one();
}

bool EffectPlayer::quitting() const {
  std::lock_guard lock(mutex_);
  return quit_;
}

SoundBackend* EffectPlayer::sound() {
  if (sound_ != nullptr || soundTold_) return sound_;
  std::string why;
  sound_ = backend_(why);
  if (sound_ == nullptr) {
    soundTold_ = true;
    std::fprintf(stderr, "omok: effects: %s; staying silent\n", why.c_str());
  }
  return sound_;
}

// Reads every effect's file and loads the backend, so that the first effect only waits for its
// own synthesiser.
void EffectPlayer::prepare(std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  std::map<std::string, std::optional<std::string>> midis;
  for (const std::string& file : files_) midis[toLowerAscii(file)] = readEffect(folder_, file);
  if (std::any_of(midis.begin(), midis.end(), [](const auto& m) { return m.second.has_value(); })) sound();
  trimMemory();
  lock.lock();
  midis_.merge(midis);
  ready_ = true;
}

void EffectPlayer::startLive(std::unique_lock<std::mutex>& lock, const std::string& name) {
  if (std::shared_ptr<const EffectClip> clip = kept_.find(name)) {
    mix_.start(name, std::move(clip));
    return;
  }
  auto midi = midis_.find(name);
  if (midi == midis_.end()) {
    lock.unlock();
    std::optional<std::string> read = readEffect(folder_, name);
    lock.lock();
    midi = midis_.try_emplace(name, std::move(read)).first;
  }
  if (!midi->second) return;
  // The map's entries change on this thread alone.
  const std::string_view notes = *midi->second;
  lock.unlock();
  std::unique_ptr<LiveEffect> live;
  if (sound() != nullptr) {
    std::string why;
    std::unique_ptr<Synthesiser> synth = sound_->synthesiser(Music::kSoundfont, {notes}, why);
    if (synth) {
      live = std::make_unique<LiveEffect>(std::move(synth), notes);
      // Its first sound rendered here, where its instruments' samples are read, not on the
      // stream's thread.
      live->render.ahead(1);
    } else if (!synthTold_) {
      synthTold_ = true;
      std::fprintf(stderr, "omok: effects: %s; staying silent\n", why.c_str());
    }
  }
  lock.lock();
  if (live) mix_.startLive(name, std::move(live));
}

void EffectPlayer::run() {
  std::unique_lock lock(mutex_);
  prepare(lock);
  bool told = false;
  while (!quit_) {
    // Effects to render as they play.
    while (!asked_.empty() && !quit_) {
      const std::string name = asked_.front();
      asked_.erase(asked_.begin());
      startLive(lock, name);
      quietSince_ = Clock::now();
    }
    for (const std::string& name : std::exchange(silent_, {})) {
      std::fprintf(stderr, "omok: effects: \"%s\" is missing or no playable MIDI file; it stays silent\n",
                   name.c_str());
      midis_[name] = std::nullopt;
    }
    if (std::vector<std::unique_ptr<LiveEffect>> spent = mix_.takeSpent(); !spent.empty()) {
      lock.unlock();
      spent.clear();
      // What their synthesisers took goes back to the system.
      trimMemory();
      lock.lock();
      continue;
    }
    if (wantStream_ && !stream_) {
      lock.unlock();
      std::string why;
      std::unique_ptr<SoundStream> stream;
      if (sound() != nullptr)
        stream = sound_->stream(
            effectsLabel(), [this](float* out, std::size_t frames) { render(out, frames); }, why,
            {.abandon = [this] { return quitting(); },
             .lost =
                 [this] {
                   std::lock_guard guard(mutex_);
                   streamLost_ = true;
                   wake_.notify_all();
                 }},
            nullptr, kEffectBuffering);
      if (!stream && !told && sound_ != nullptr) {
        told = true;
        std::fprintf(stderr, "omok: effects: no sound server or sound device (%s); staying silent\n",
                     why.c_str());
      }
      lock.lock();
      stream_ = std::move(stream);
      streamLost_ = false;
      rendered_ = Clock::now();
      wantStream_ = false;
      if (!stream_) mix_.clear();
      continue;
    }
    wantStream_ = false;
    // A server gone away leaves a stream that never asks again: it goes, and with it what it
    // would have played; the next effect opens a new one.
    const Clock::time_point now = Clock::now();
    const auto stall = std::chrono::milliseconds(kEffectStreamStallMs);
    const Clock::time_point closeAt = quietSince_ + std::chrono::milliseconds(kEffectLingerMs);
    if (stream_ && (streamLost_ || now - rendered_ >= stall || (!mix_.sounding() && now >= closeAt))) {
      std::unique_ptr<SoundStream> done = std::move(stream_);
      mix_.clear();
      lock.unlock();
      done.reset();  // its thread renders through the lock: never held here
      trimMemory();
      lock.lock();
      continue;
    }
    if (!silent_.empty() || !asked_.empty() || mix_.spent()) continue;
    if (stream_)
      wake_.wait_until(lock, mix_.sounding() ? now + stall : std::min(closeAt, now + stall));
    else
      wake_.wait(lock);
  }
  std::unique_ptr<SoundStream> done = std::move(stream_);
  lock.unlock();
  done.reset();
}

}  // namespace omok
