// The output module's entry point: the sound server and the sound card behind the OutputBackend
// seam.
#include "ui/sound/SoundBackend.h"

namespace omok {

namespace {

class Backend final : public OutputBackend {
 public:
  std::unique_ptr<SoundStream> stream(const StreamLabel& label, RenderSound render, std::string& why,
                                      const StreamEvents& events, bool* hung, Buffering ask) override {
    return openSoundStream(label, std::move(render), why, events, hung, ask);
  }
};

}  // namespace

}  // namespace omok

extern "C" omok::OutputBackend* omok_output_backend() {
  // Stateless: the one the module's users share, made on the first call.
  static omok::Backend backend;
  return &backend;
}
