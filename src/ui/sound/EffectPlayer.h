#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "ui/sound/EffectMix.h"
#include "ui/sound/KeptClips.h"
#include "ui/sound/SoundBackend.h"
#include "ui/sound/SoundStream.h"

namespace omok {

// What a sound server is asked for on the effects' short path: a new effect goes in behind
// some 20 ms of queued sound, where the music's 100 ms would make it late.
constexpr Buffering kEffectBuffering{20, 5};
// Once the last effect has played out, its stream stays this long for the next one.
constexpr int kEffectLingerMs = 3000;
// A stream that has asked for nothing this long has lost its server, though its output did not
// say so: long enough for a server starved of the processor, short beside a player's patience.
constexpr int kEffectStreamStallMs = 2000;
// What the clips of the effects played last may keep, for the next time they play: the pieces'
// effects on the board, which sound at every move, fit.
constexpr std::size_t kEffectClipsKept = 256 << 10;

// The game's sound effects on the desktop: the clips the build rendered from their notes, each
// read from its file when it is played and not kept, on a thread of the player's own, and mixed
// into a stream of its own with a short buffer, opened when an effect plays and closed once they
// have been quiet a while. No synthesiser: the clips of the effects played last are kept, so that
// those played again sound from memory. play() returns at once. The stream comes from the sound
// backend, loaded on the player's thread once it is made.
class EffectPlayer {
 public:
  // Gives the outputs; nullptr, with why, when there are none.
  using Backend = std::function<SoundBackend*(std::string& why)>;

  // The effects `files` (their notes' names), whose clips are found in `folder` without regard
  // to case, on its thread.
  EffectPlayer(std::filesystem::path folder, std::vector<std::string> files, Backend backend);
  ~EffectPlayer();
  EffectPlayer(const EffectPlayer&) = delete;
  EffectPlayer& operator=(const EffectPlayer&) = delete;

  // From its start, in place of the same effect still sounding; its clip is read first when it
  // is not kept.
  void play(const std::string& file);
  // How many effects sound now, and whether their stream is open.
  std::size_t sounding() const;
  bool streamOpen() const;
  // Every effect given to the constructor has been looked for (and the missing said), and the
  // outputs can be had.
  bool ready() const;
  // What the kept clips take.
  std::size_t bytes() const;

 private:
  void run();
  void prepare(std::unique_lock<std::mutex>& lock);
  // The effect `name` starts, its clip read unless kept.
  void startClip(std::unique_lock<std::mutex>& lock, const std::string& name);
  // The backend, loaded on the first call; nullptr, said once, without one.
  SoundBackend* sound();
  // The player is going: an open still waiting on a server gives up.
  bool quitting() const;
  void render(float* out, std::size_t frames);

  const std::filesystem::path folder_;
  const std::vector<std::string> files_;
  const Backend backend_;
  SoundBackend* sound_ = nullptr;  // used by the thread alone
  bool soundTold_ = false;

  mutable std::mutex mutex_;  // guards all below but the thread
  std::condition_variable wake_;
  // Each effect's clip file by the lower-case name of its notes; nothing when missing or
  // unplayable (said once).
  std::map<std::string, std::optional<std::filesystem::path>> clips_;
  KeptClips kept_{kEffectClipsKept};
  std::vector<std::string> asked_;  // to be read and started
  EffectMix mix_;
  bool ready_ = false;
  bool quit_ = false;
  bool wantStream_ = false;
  bool streamLost_ = false;                           // the stream's output said its server or device went
  std::chrono::steady_clock::time_point quietSince_;  // the mix last fell silent, or was asked
  std::chrono::steady_clock::time_point rendered_;    // the stream last asked for sound
  std::unique_ptr<SoundStream> stream_;               // made and dropped by the thread alone

  std::thread worker_;  // last: it starts once everything above exists
};

}  // namespace omok
