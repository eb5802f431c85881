#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/sound/EffectRender.h"

namespace omok {

// A sound effect as it sounds: interleaved stereo samples at the synthesiser's rate, kept in
// 16 bits (half of what floats would take; far finer than the quietest of the music under it).
using EffectClip = std::vector<std::int16_t>;
inline constexpr float kClipScale = 32767.0f;

// Rendered floats as a clip, clipped to full scale.
EffectClip toClip(const std::vector<float>& interleaved);
// The same added to the end of `clip`.
void appendToClip(EffectClip& clip, const float* interleaved, std::size_t samples);

// An effect rendered into a clip of its own while it sounds.
struct LiveEffect {
  // Starts `midi` on `synth`, its own.
  LiveEffect(std::unique_ptr<Synthesiser> synth, std::string_view midi);
  std::shared_ptr<EffectClip> clip = std::make_shared<EffectClip>();
  EffectRender render;
};

// The effects sounding now, summed into the output. One of each kind at most: an effect asked
// for again while it sounds starts again from its beginning. Not thread-safe: its owner locks.
class EffectMix {
 public:
  // `name` from its first sample on, in place of the same name still sounding.
  void start(const std::string& name, std::shared_ptr<const EffectClip> clip);
  // The same for an effect still being rendered: the mix renders it as far as it plays.
  void startLive(const std::string& name, std::unique_ptr<LiveEffect> live);
  // The next `frames` frames of every sounding effect, added up, written over `interleaved`;
  // an effect that has played out goes.
  void mix(float* interleaved, std::size_t frames);
  bool sounding() const { return !voices_.empty(); }
  std::size_t count() const { return voices_.size(); }
  void clear();
  // The effects whose rendering ended in the mix since last asked, by name, each whole (empty
  // when it never sounded).
  std::vector<std::pair<std::string, std::shared_ptr<const EffectClip>>> takeRendered();
  // The effects rendered as they played that have left the mix (rung out, replaced or cleared),
  // with their synthesisers, for the owner to let go on a thread of its choice.
  std::vector<std::unique_ptr<LiveEffect>> takeSpent();
  bool spent() const { return !spent_.empty(); }

 private:
  struct Voice {
    std::shared_ptr<const EffectClip> clip;
    std::unique_ptr<LiveEffect> live;  // while it is rendered
    std::size_t at = 0;                // the next sample
  };
  void retire(Voice& v);

  std::map<std::string, Voice> voices_;
  std::vector<std::pair<std::string, std::shared_ptr<const EffectClip>>> rendered_;
  std::vector<std::unique_ptr<LiveEffect>> spent_;
};

}  // namespace omok
