/*
 * Turns rendered floats into 16-bit clips and adds the sounding ones up as floats again. start
 * files a voice under its name, and each call of mix moves the voices on from where the last one
 * stopped. Clips are shared, so a voice keeps its samples alive while it plays.
 */
#include "ui/sound/EffectMix.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "ui/sound/SoundStream.h"

namespace omok {

void appendToClip(EffectClip& clip, const float* interleaved, std::size_t samples) {
  std::transform(interleaved, interleaved + samples, std::back_inserter(clip), [](float s) {
    // Clamped before the cast: 1.5 becomes 32767, where 49151 would not fit in 16 bits.
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kClipScale));
  });
}

EffectClip toClip(const std::vector<float>& interleaved) {
  EffectClip clip;
  clip.reserve(interleaved.size());
  appendToClip(clip, interleaved.data(), interleaved.size());
  return clip;
}

void EffectMix::start(const std::string& name, std::shared_ptr<const EffectClip> clip) {
  // Nothing to play silences the name, and keeps null clips away from mix, which does not test for
  // them.
  if (!clip || clip->empty()) {
    voices_.erase(name);
    return;
  }
  voices_[name] = Voice{std::move(clip), 0};
}

void EffectMix::clear() {
  voices_.clear();
}

void EffectMix::mix(float* interleaved, std::size_t frames) {
  const std::size_t samples = frames * kSoundChannels;
  std::fill_n(interleaved, samples, 0.0f);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    // A voice with 300 samples left when 1024 are asked for adds 300; the rest stays as filled
    // above.
    const std::size_t n = std::min(samples, v.clip->size() - v.at);
    const std::int16_t* from = v.clip->data() + v.at;
    for (std::size_t i = 0; i < n; ++i) interleaved[i] += static_cast<float>(from[i]) / kClipScale;
    v.at += n;
    // erase gives the next voice, as the erased iterator can no longer be advanced.
    it = v.at >= v.clip->size() ? voices_.erase(it) : std::next(it);
  }
}

}  // namespace omok
