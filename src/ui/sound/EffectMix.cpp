#include "ui/sound/EffectMix.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "ui/sound/SoundStream.h"

namespace omok {

void appendToClip(EffectClip& clip, const float* interleaved, std::size_t samples) {
  std::transform(interleaved, interleaved + samples, std::back_inserter(clip), [](float s) {
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kClipScale));
  });
}

EffectClip toClip(const std::vector<float>& interleaved) {
  EffectClip clip;
  clip.reserve(interleaved.size());
  appendToClip(clip, interleaved.data(), interleaved.size());
  return clip;
}

LiveEffect::LiveEffect(std::unique_ptr<Synthesiser> synth, std::string_view midi)
    : render(std::move(synth), midi,
             [clip = clip.get()](const float* samples, std::size_t n) { appendToClip(*clip, samples, n); }) {}

void EffectMix::retire(Voice& v) {
  if (v.live) spent_.push_back(std::move(v.live));
}

void EffectMix::start(const std::string& name, std::shared_ptr<const EffectClip> clip) {
  if (const auto it = voices_.find(name); it != voices_.end()) retire(it->second);
  if (!clip || clip->empty()) {
    voices_.erase(name);
    return;
  }
  voices_[name] = Voice{std::move(clip), nullptr, 0};
}

void EffectMix::startLive(const std::string& name, std::unique_ptr<LiveEffect> live) {
  if (const auto it = voices_.find(name); it != voices_.end()) retire(it->second);
  std::shared_ptr<const EffectClip> clip = live->clip;
  voices_[name] = Voice{std::move(clip), std::move(live), 0};
}

void EffectMix::clear() {
  for (auto& [name, voice] : voices_) retire(voice);
  voices_.clear();
}

void EffectMix::mix(float* interleaved, std::size_t frames) {
  const std::size_t samples = frames * kSoundChannels;
  std::fill_n(interleaved, samples, 0.0f);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (v.live) {
      v.live->render.ahead((v.at + samples) / kSoundChannels);
      if (v.live->render.over()) {
        v.live->clip->shrink_to_fit();
        rendered_.emplace_back(it->first, v.clip);
        retire(v);
      }
    }
    const std::size_t n = std::min(samples, v.clip->size() - v.at);
    const std::int16_t* from = v.clip->data() + v.at;
    for (std::size_t i = 0; i < n; ++i) interleaved[i] += static_cast<float>(from[i]) / kClipScale;
    v.at += n;
    it = v.at >= v.clip->size() && !v.live ? voices_.erase(it) : std::next(it);
  }
}

std::vector<std::pair<std::string, std::shared_ptr<const EffectClip>>> EffectMix::takeRendered() {
  return std::exchange(rendered_, {});
}

std::vector<std::unique_ptr<LiveEffect>> EffectMix::takeSpent() {
  return std::exchange(spent_, {});
}

}  // namespace omok
