// The synthesiser module's entry point: libfluidsynth behind the SynthBackend seam.
#include "ui/sound/MusicSynth.h"
#include "ui/sound/SoundBackend.h"

namespace omok {

namespace {

// Owns the MusicSynth and forwards each call to it, so destroying this object through the
// interface destroys the synth too.
class Synth final : public Synthesiser {
 public:
  explicit Synth(std::unique_ptr<MusicSynth> synth) : synth_(std::move(synth)) {}
  bool start(std::string_view midi, bool loop) override {
    return synth_->start(midi, loop ? MusicSynth::Repeat::Loop : MusicSynth::Repeat::Once);
  }
  void clear() override { synth_->clear(); }
  bool finished() const override { return synth_->finished(); }
  bool covers(std::string_view midi) const override { return synth_->covers(midi); }
  void render(float* interleaved, std::size_t frames) override { synth_->render(interleaved, frames); }

 private:
  std::unique_ptr<MusicSynth> synth_;
};

class Backend final : public SynthBackend {
 public:
  std::unique_ptr<Synthesiser> synthesiser(const char* soundfont, const std::vector<std::string_view>& pieces,
                                           std::string& why) override {
    std::unique_ptr<MusicSynth> synth = MusicSynth::create(soundfont, pieces, why);
    // Null goes back to the caller unwrapped, because Synth's methods dereference synth_ without a
    // check.
    if (!synth) return nullptr;
    return std::make_unique<Synth>(std::move(synth));
  }
};

}  // namespace

}  // namespace omok

// C linkage keeps the name unmangled, so the function can be looked up by its plain symbol name.
// The pointer refers to a function-local static, so the caller must not delete it.
extern "C" omok::SynthBackend* omok_synth_backend() {
  // Stateless: the one the module's users share, made on the first call.
  static omok::Backend backend;
  return &backend;
}
