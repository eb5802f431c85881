// The synthesiser and the outputs linked in together, where no module is opened.
#include "ui/sound/SoundBackend.h"

namespace omok {

namespace {

class Linked final : public SoundBackend {
 public:
  std::unique_ptr<Synthesiser> synthesiser(const char* soundfont, const std::vector<std::string_view>& pieces,
                                           std::string& why) override {
    return omok_synth_backend()->synthesiser(soundfont, pieces, why);
  }
  std::unique_ptr<SoundStream> stream(const StreamLabel& label, RenderSound render, std::string& why,
                                      const StreamEvents& events, bool* hung, Buffering ask) override {
    return omok_output_backend()->stream(label, std::move(render), why, events, hung, ask);
  }
};

}  // namespace

}  // namespace omok

extern "C" omok::SoundBackend* omok_sound_backend() {
  static omok::Linked backend;
  return &backend;
}
