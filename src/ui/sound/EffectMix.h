#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace omok {

// A sound effect as it sounds: interleaved stereo samples at the synthesiser's rate, kept in
// 16 bits (half of what floats would take; far finer than the quietest of the music under it).
using EffectClip = std::vector<std::int16_t>;
inline constexpr float kClipScale = 32767.0f;

// Rendered floats as a clip, clipped to full scale.
EffectClip toClip(const std::vector<float>& interleaved);
// The same added to the end of `clip`.
void appendToClip(EffectClip& clip, const float* interleaved, std::size_t samples);

// The effects sounding now, summed into the output. One of each kind at most: an effect asked
// for again while it sounds starts again from its beginning. Not thread-safe: its owner locks.
class EffectMix {
 public:
  // `name` from its first sample on, in place of the same name still sounding.
  void start(const std::string& name, std::shared_ptr<const EffectClip> clip);
  // The next `frames` frames of every sounding effect, added up, written over `interleaved`;
  // an effect that has played out goes.
  void mix(float* interleaved, std::size_t frames);
  bool sounding() const { return !voices_.empty(); }
  std::size_t count() const { return voices_.size(); }
  void clear();

 private:
  struct Voice {
    std::shared_ptr<const EffectClip> clip;
    std::size_t at = 0;  // the next sample
  };

  std::map<std::string, Voice> voices_;
};

}  // namespace omok
