#include "ui/sound/SoundStream.h"

#include "ui/sound/AlsaOutput.h"
#include "ui/sound/PulseOutput.h"

namespace omok {

std::unique_ptr<SoundStream> openSoundStream(const StreamLabel& label, RenderSound render, std::string& why,
                                             Buffering ask) {
  std::string server, device;
  if (auto stream = openPulseStream(label, render, server, ask)) return stream;
  if (auto stream = openAlsaStream("default", std::move(render), device)) return stream;
  why = "sound server: " + server + "; sound device: " + device;
  return nullptr;
}

}  // namespace omok
