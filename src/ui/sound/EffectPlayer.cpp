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
#include "ui/sound/EffectClipFile.h"
#include "ui/sound/SoundServerLogs.h"

namespace omok {

namespace {

using Clock = std::chrono::steady_clock;

// The clip file of the effect `file` in `folder`; nothing, said once, when there is none.
std::optional<std::filesystem::path> findClip(const std::filesystem::path& folder, const std::string& file) {
  std::filesystem::path clip = findFileNoCase(folder, clipFileName(file));
  if (clip.empty()) {
    std::fprintf(stderr, "omok: effects: no clip \"%s\" for \"%s\"; it stays silent\n",
                 clipFileName(file).c_str(), file.c_str());
    return std::nullopt;
  }
  return clip;
}

// The clip in `file`; nothing, said once, when it cannot be read or is no clip.
std::shared_ptr<const EffectClip> readClip(const std::filesystem::path& file) {
  std::string why = "cannot be read";
  std::optional<EffectClip> clip;
  if (std::optional<std::string> bytes = readFileStart(file, kMaxClipBytes + 1))
    clip = clipFromBytes(*bytes, why);
  if (!clip) {
    std::fprintf(stderr, "omok: effects: \"%s\" %s; it stays silent\n", file.filename().c_str(), why.c_str());
    return nullptr;
  }
  return std::make_shared<const EffectClip>(std::move(*clip));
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
      const auto clip = clips_.find(name);
      if (clip != clips_.end() && !clip->second) return;  // missing or unplayable: said once already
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
    rendered_ = Clock::now();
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

// Finds every effect's clip and loads the outputs, so that the first effect only waits for its
// clip to be read.
void EffectPlayer::prepare(std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  std::map<std::string, std::optional<std::filesystem::path>> clips;
  for (const std::string& file : files_) clips[toLowerAscii(file)] = findClip(folder_, file);
  if (std::any_of(clips.begin(), clips.end(), [](const auto& c) { return c.second.has_value(); })) sound();
  trimMemory();
  lock.lock();
  clips_.merge(clips);
  ready_ = true;
}

void EffectPlayer::startClip(std::unique_lock<std::mutex>& lock, const std::string& name) {
  if (std::shared_ptr<const EffectClip> clip = kept_.find(name)) {
    mix_.start(name, std::move(clip));
    return;
  }
  auto file = clips_.find(name);
  if (file == clips_.end()) {
    lock.unlock();
    std::optional<std::filesystem::path> found = findClip(folder_, name);
    lock.lock();
    file = clips_.try_emplace(name, std::move(found)).first;
  }
  if (!file->second) return;
  // The map's entries change on this thread alone.
  const std::filesystem::path path = *file->second;
  lock.unlock();
  std::shared_ptr<const EffectClip> clip = readClip(path);
  lock.lock();
  if (!clip) {
    clips_[name] = std::nullopt;
    return;
  }
  mix_.start(name, clip);
  kept_.keep(name, std::move(clip));
}

void EffectPlayer::run() {
  std::unique_lock lock(mutex_);
  prepare(lock);
  bool told = false;
  while (!quit_) {
    // Effects asked for: each read unless kept, and started.
    while (!asked_.empty() && !quit_) {
      const std::string name = asked_.front();
      asked_.erase(asked_.begin());
      startClip(lock, name);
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
      trimMemory();
      lock.lock();
      continue;
    }
    if (!asked_.empty()) continue;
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
