#include "ui/sound/EffectPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "host/Query.h"
#include "host/WorkingFiles.h"
#include "ui/sound/Music.h"
#include "ui/sound/SoundServerLogs.h"

namespace omok {

namespace {

using Clock = std::chrono::steady_clock;

// An effect is a few kilobytes of notes; anything larger is no effect of ours.
constexpr std::size_t kMaxEffectBytes = 64 << 10;
// Below some -60 dB, under the music, the end of a release is silence.
constexpr float kSilence = 1e-3f;
constexpr std::size_t kFadeFrames = kSoundRate / 100;
constexpr std::size_t kBlockFrames = 256;

std::optional<std::string> readEffect(const std::filesystem::path& folder, const std::string& file) {
  std::optional<std::string> midi = readFileStart(folder, file, kMaxEffectBytes + 1);
  if (!midi || midi->size() > kMaxEffectBytes || !midi->starts_with("MThd")) return std::nullopt;
  return midi;
}

void trimMemory() {
#ifdef __GLIBC__
  // The thread's allocator arena keeps what the synthesiser freed unless told to give it back.
  malloc_trim(0);
#endif
}

// Nothing, said once, for a file that is missing or plays no sound.
std::shared_ptr<const EffectClip> clipOrSilence(const std::string& file, const std::vector<float>& rendered) {
  if (!rendered.empty()) return std::make_shared<const EffectClip>(toClip(rendered));
  std::fprintf(stderr, "omok: effects: \"%s\" is missing or no playable MIDI file; it stays silent\n",
               file.c_str());
  return nullptr;
}

StreamLabel effectsLabel() {
  return {.application = "토롱오목",
          .applicationId = OMOK_APP_ID,
          .iconName = OMOK_APP_ID,
          .role = "game",
          .mediaName = "effects"};
}

}  // namespace

std::vector<float> renderEffect(Synthesiser& synth, std::string_view midi) {
  std::vector<float> out;
  if (!synth.start(midi, /*loop=*/false)) return out;
  constexpr std::size_t kChannels = kSoundChannels;
  const auto longest = static_cast<std::size_t>(kLongestEffectSeconds * kSoundRate);
  for (std::size_t frames = 0; frames < longest && !synth.finished();) {
    const std::size_t block = std::min(kBlockFrames, longest - frames);
    const std::size_t at = out.size();
    out.resize(at + block * kChannels);
    synth.render(out.data() + at, block);
    frames += block;
  }
  synth.clear();
  const auto last = std::find_if(out.rbegin(), out.rend(), [](float s) { return std::fabs(s) > kSilence; });
  std::size_t frames = static_cast<std::size_t>(out.rend() - last + kChannels - 1) / kChannels;
  out.resize(frames * kChannels);
  // A release cut short, or the last of a reverb tail, ends without a click.
  const std::size_t fade = std::min(frames, kFadeFrames);
  for (std::size_t i = 0; i < fade; ++i) {
    const float gain = static_cast<float>(i) / static_cast<float>(fade);
    for (std::size_t c = 0; c < kChannels; ++c) out[(frames - 1 - i) * kChannels + c] *= gain;
  }
  out.shrink_to_fit();
  return out;
}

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
    const auto clip = clips_.find(name);
    if (ready_ && clip != clips_.end()) {
      if (!clip->second) return;  // missing or unplayable: said once already
      mix_.start(name, clip->second);
      quietSince_ = std::chrono::steady_clock::now();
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
  std::size_t total = 0;
  for (const auto& [name, clip] : clips_)
    if (clip) total += clip->size() * sizeof(std::int16_t);
  return total;
}

// Called from the stream's thread.
void EffectPlayer::render(float* out, std::size_t frames) {
  bool quiet = false;
  {
    std::lock_guard lock(mutex_);
    const bool was = mix_.sounding();
    mix_.mix(out, frames);
    rendered_ = std::chrono::steady_clock::now();
    quiet = was && !mix_.sounding();
    if (quiet) quietSince_ = std::chrono::steady_clock::now();
  }
  if (quiet) wake_.notify_one();  // the linger starts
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

std::shared_ptr<const EffectClip> EffectPlayer::renderFile(const std::string& file) {
  const std::optional<std::string> midi = readEffect(folder_, file);
  if (midi && sound() == nullptr) return nullptr;  // said once
  std::string why;
  std::unique_ptr<Synthesiser> synth = midi ? sound_->synthesiser(Music::kSoundfont, {*midi}, why) : nullptr;
  if (midi && !synth) {
    std::fprintf(stderr, "omok: effects: %s; staying silent\n", why.c_str());
    return nullptr;
  }
  return clipOrSilence(file, midi ? renderEffect(*synth, *midi) : std::vector<float>{});
}

// Renders every effect with one synthesiser holding the instruments of them all, then lets it go.
void EffectPlayer::prepare(std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  std::map<std::string, std::optional<std::string>> midis;
  std::vector<std::string_view> pieces;
  for (const std::string& file : files_) {
    std::optional<std::string> midi = readEffect(folder_, file);
    midis[toLowerAscii(file)] = std::move(midi);
  }
  for (const auto& [name, midi] : midis)
    if (midi) pieces.emplace_back(*midi);
  std::map<std::string, std::shared_ptr<const EffectClip>> clips;
  std::string why;
  std::unique_ptr<Synthesiser> synth;
  if (!pieces.empty() && sound() != nullptr) {
    synth = sound_->synthesiser(Music::kSoundfont, pieces, why);
    if (!synth) std::fprintf(stderr, "omok: effects: %s; staying silent\n", why.c_str());
  }
  for (const auto& [name, midi] : midis) {
    if (midi && !synth)
      clips[name] = nullptr;  // said above
    else
      clips[name] = clipOrSilence(name, midi ? renderEffect(*synth, *midi) : std::vector<float>{});
  }
  synth.reset();
  trimMemory();
  lock.lock();
  clips_.merge(clips);
  ready_ = true;
}

void EffectPlayer::run() {
  std::unique_lock lock(mutex_);
  prepare(lock);
  bool told = false;
  while (!quit_) {
    // Effects asked for before they were rendered, or never named before.
    while (!asked_.empty() && !quit_) {
      const std::string name = asked_.front();
      asked_.erase(asked_.begin());
      if (!clips_.contains(name)) {
        lock.unlock();
        std::shared_ptr<const EffectClip> clip = renderFile(name);
        lock.lock();
        clips_[name] = std::move(clip);
      }
      if (clips_[name]) mix_.start(name, clips_[name]);
      quietSince_ = Clock::now();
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
      lock.lock();
      continue;
    }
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
