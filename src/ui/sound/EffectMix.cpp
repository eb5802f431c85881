#include "ui/sound/EffectMix.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/sound/SoundStream.h"

namespace omok {

EffectClip toClip(const std::vector<float>& interleaved) {
  EffectClip clip(interleaved.size());
  std::transform(interleaved.begin(), interleaved.end(), clip.begin(), [](float s) {
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kClipScale));
  });
  return clip;
}

void EffectMix::start(const std::string& name, std::shared_ptr<const EffectClip> clip) {
  if (!clip || clip->empty()) {
    voices_.erase(name);
    return;
  }
  voices_[name] = Voice{std::move(clip), 0};
}

void EffectMix::mix(float* interleaved, std::size_t frames) {
  const std::size_t samples = frames * kSoundChannels;
  std::fill_n(interleaved, samples, 0.0f);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const std::size_t n = std::min(samples, v.clip->size() - v.at);
    const std::int16_t* from = v.clip->data() + v.at;
    for (std::size_t i = 0; i < n; ++i) interleaved[i] += static_cast<float>(from[i]) / kClipScale;
    v.at += n;
    it = v.at >= v.clip->size() ? voices_.erase(it) : std::next(it);
  }
}

}  // namespace omok
