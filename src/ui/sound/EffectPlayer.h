#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ui/sound/EffectMix.h"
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
// An effect is cut here, its end faded out.
constexpr double kLongestEffectSeconds = 2.5;

// `midi` played once on `synth` from its first note to the end of its release (or the cut),
// its silent end dropped and its last few milliseconds faded out. Empty when it cannot play.
std::vector<float> renderEffect(Synthesiser& synth, std::string_view midi);

// The game's sound effects on the desktop. Each is rendered once, ahead, on a thread of the
// player's own, and mixed into a stream of its own with a short buffer, opened when an effect
// plays and closed once they have been quiet a while. play() returns at once. The synthesiser
// and the stream come from the sound backend, asked for on the player's thread.
class EffectPlayer {
 public:
  // Gives the synthesiser and the outputs; nullptr, with why, when there are none.
  using Backend = std::function<SoundBackend*(std::string& why)>;

  // Renders the effects `files` from `folder` (found without regard to case) on its thread.
  EffectPlayer(std::filesystem::path folder, std::vector<std::string> files, Backend backend);
  ~EffectPlayer();
  EffectPlayer(const EffectPlayer&) = delete;
  EffectPlayer& operator=(const EffectPlayer&) = delete;

  // From its start, in place of the same effect still sounding; a file not rendered yet is
  // rendered first.
  void play(const std::string& file);
  // How many effects sound now, and whether their stream is open.
  std::size_t sounding() const;
  bool streamOpen() const;
  // Every effect given to the constructor has been rendered (or found missing).
  bool ready() const;
  // What the rendered effects take.
  std::size_t bytes() const;

 private:
  void run();
  void prepare(std::unique_lock<std::mutex>& lock);
  std::shared_ptr<const EffectClip> renderFile(const std::string& file);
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
  std::map<std::string, std::shared_ptr<const EffectClip>> clips_;  // by lower-case name
  std::vector<std::string> asked_;                                  // asked for before they were rendered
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
