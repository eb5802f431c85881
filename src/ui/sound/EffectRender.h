#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/sound/SoundBackend.h"

namespace omok {

// An effect is cut here, its end faded out.
constexpr double kLongestEffectSeconds = 2.5;

// One effect played once on a synthesiser from its first note to the end of its release (or the
// cut), its silent end dropped and its last few milliseconds faded out, rendered a block at a
// time as far as asked: what the end can no longer change (all but the fade and the silence
// after the last sound) is handed on at once, so an effect can sound while it is rendered.
class EffectRender {
 public:
  // Takes each stretch of finished interleaved samples, in order.
  using Out = std::function<void(const float* interleaved, std::size_t samples)>;

  // Starts `midi` on `synth`, which is cleared at the end. Over at once when it cannot play.
  EffectRender(Synthesiser& synth, std::string_view midi, Out out);
  // The same on a synthesiser of its own, which goes with it.
  EffectRender(std::unique_ptr<Synthesiser> synth, std::string_view midi, Out out);
  EffectRender(const EffectRender&) = delete;
  EffectRender& operator=(const EffectRender&) = delete;

  // Renders on until `frames` frames in all have been handed on, or the effect is over.
  void ahead(std::size_t frames);
  bool over() const { return synth_ == nullptr; }
  std::size_t handed() const { return handed_; }

 private:
  void step();
  void end();
  void hand(std::size_t frames);

  std::unique_ptr<Synthesiser> owned_;
  Synthesiser* synth_;
  Out out_;
  std::vector<float> pending_;  // rendered, not handed on: from frame handed_
  std::size_t handed_ = 0;      // frames handed on
  std::size_t rendered_ = 0;    // frames rendered
  std::size_t loudEnd_ = 0;     // the frame after the last one that sounds
};

// `midi` played once on `synth` (see EffectRender), whole. Empty when it cannot play.
std::vector<float> renderEffect(Synthesiser& synth, std::string_view midi);

}  // namespace omok
