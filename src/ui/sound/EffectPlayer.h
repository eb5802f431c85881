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

// The game's sound effects on the desktop. Their files are read ahead, on a thread of the
// player's own; each effect is rendered as it sounds, on a synthesiser of its own with only its
// notes, mixed into a stream of its own with a short buffer, opened when an effect plays and
// closed once they have been quiet a while. The clips of the effects played last are kept, so
// that those played again sound from memory. play() returns at once. The synthesiser and the
// stream come from the sound backend, asked for on the player's thread.
class EffectPlayer {
 public:
  // Gives the synthesiser and the outputs; nullptr, with why, when there are none.
  using Backend = std::function<SoundBackend*(std::string& why)>;

  // Reads the effects `files` from `folder` (found without regard to case) on its thread.
  EffectPlayer(std::filesystem::path folder, std::vector<std::string> files, Backend backend);
  ~EffectPlayer();
  EffectPlayer(const EffectPlayer&) = delete;
  EffectPlayer& operator=(const EffectPlayer&) = delete;

  // From its start, in place of the same effect still sounding; a file not named before is read
  // first.
  void play(const std::string& file);
  // How many effects sound now, and whether their stream is open.
  std::size_t sounding() const;
  bool streamOpen() const;
  // Every effect given to the constructor has been read (or found missing or unplayable), and
  // the synthesiser can be had.
  bool ready() const;
  // What the kept clips take.
  std::size_t bytes() const;

 private:
  void run();
  void prepare(std::unique_lock<std::mutex>& lock);
  // The effect `name` starts, rendered as it plays.
  void startLive(std::unique_lock<std::mutex>& lock, const std::string& name);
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
  bool synthTold_ = false;

  mutable std::mutex mutex_;  // guards all below but the thread
  std::condition_variable wake_;
  // Each effect's file by lower-case name; nothing when missing or unplayable (said once).
  std::map<std::string, std::optional<std::string>> midis_;
  KeptClips kept_{kEffectClipsKept};
  std::vector<std::string> asked_;   // to be rendered as they play
  std::vector<std::string> silent_;  // played, and sounded nothing: to be said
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
