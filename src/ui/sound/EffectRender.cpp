/*
 * Plays one effect through a synthesiser and passes its sound on once nothing later can change it.
 * ahead() repeats step(), which renders a block behind the samples held back in pending_ and hands
 * on what lies before a possible fade; end() fades and hands on the rest. A null synth_ marks the
 * effect as over, and pending_ begins at frame handed_.
 */
#include "ui/sound/EffectRender.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/sound/SoundStream.h"

namespace omok {

namespace {

// Below some -60 dB, under the music, the end of a release is silence.
constexpr float kSilence = 1e-3f;
constexpr std::size_t kFadeFrames = kSoundRate / 100;
constexpr std::size_t kBlockFrames = 256;
constexpr std::size_t kChannels = kSoundChannels;
constexpr auto kLongestFrames = static_cast<std::size_t>(kLongestEffectSeconds * kSoundRate);

}  // namespace

EffectRender::EffectRender(Synthesiser& synth, std::string_view midi, Out out)
    : synth_(&synth), out_(std::move(out)) {
  if (!synth_->start(midi, /*loop=*/false)) synth_ = nullptr;
}

EffectRender::EffectRender(std::unique_ptr<Synthesiser> synth, std::string_view midi, Out out)
    : owned_(std::move(synth)), synth_(owned_.get()), out_(std::move(out)) {
  if (synth_ != nullptr && !synth_->start(midi, /*loop=*/false)) {
    synth_ = nullptr;
    owned_.reset();
  }
}

void EffectRender::ahead(std::size_t frames) {
  while (synth_ != nullptr && handed_ < frames) step();
}

void EffectRender::step() {
  if (rendered_ >= kLongestFrames || synth_->finished()) {
    end();
    return;
  }
  const std::size_t block = std::min(kBlockFrames, kLongestFrames - rendered_);
  const std::size_t at = pending_.size();
  pending_.resize(at + block * kChannels);
  synth_->render(pending_.data() + at, block);
  // Index i counts from frame handed_: with two channels and handed_ at 100, a loud sample at i =
  // 7 lies in frame 103 and sets loudEnd_ to 104.
  for (std::size_t i = at; i < pending_.size(); ++i)
    if (std::fabs(pending_[i]) > kSilence) loudEnd_ = handed_ + i / kChannels + 1;
  rendered_ += block;
  // However the effect goes on, its fade starts no earlier than this.
  if (loudEnd_ > handed_ + kFadeFrames) hand(loudEnd_ - kFadeFrames - handed_);
}

void EffectRender::end() {
  // A release cut short, or the last of a reverb tail, ends without a click.
  const std::size_t frames = loudEnd_ - handed_;
  const std::size_t fade = std::min(loudEnd_, kFadeFrames);
  // The last sounding frame gets gain 0. The index cannot go below zero: either nothing was handed
  // on yet, or step() held back kFadeFrames.
  for (std::size_t i = 0; i < fade; ++i) {
    const float gain = static_cast<float>(i) / static_cast<float>(fade);
    for (std::size_t c = 0; c < kChannels; ++c) pending_[(frames - 1 - i) * kChannels + c] *= gain;
  }
  hand(frames);
  pending_ = {};
  if (!owned_) synth_->clear();
  synth_ = nullptr;
}

void EffectRender::hand(std::size_t frames) {
  if (frames == 0) return;
  // The samples leave pending_ right after this call, so out_ must use or copy them before it
  // returns.
  out_(pending_.data(), frames * kChannels);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(frames * kChannels));
  handed_ += frames;
}

std::vector<float> renderEffect(Synthesiser& synth, std::string_view midi) {
  std::vector<float> out;
  EffectRender render(synth, midi, [&out](const float* samples, std::size_t n) {
    out.insert(out.end(), samples, samples + n);
  });
  render.ahead(kLongestFrames);
  out.shrink_to_fit();
  return out;
}

}  // namespace omok
