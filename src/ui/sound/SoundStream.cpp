#include "ui/sound/SoundStream.h"

#include "ui/sound/AlsaOutput.h"
#include "ui/sound/PulseOutput.h"

namespace omok {

std::unique_ptr<SoundStream> openSoundStream(const StreamLabel& label, RenderSound render, std::string& why,
                                             const StreamEvents& events, bool* hung, Buffering ask) {
  std::string server, device;
  bool unanswered = false;
  auto stream = openPulseStream(label, render, server, events, &unanswered, ask);
  if (hung != nullptr) *hung = unanswered;
  if (stream) return stream;
  // Nobody wants the stream any more, or the server is there: the sound card's default device
  // would lead to that server and wait on it again.
  if (unanswered || (events.abandon && events.abandon())) {
    why = "sound server: " + server;
    return nullptr;
  }
  stream = openAlsaStream("default", std::move(render), device, events.lost);
  if (stream) return stream;
  why = "sound server: " + server + "; sound device: " + device;
  return nullptr;
}

}  // namespace omok
