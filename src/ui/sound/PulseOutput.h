#pragma once

#include <memory>
#include <string>

#include "ui/sound/SoundStream.h"

namespace omok {

// A playback stream on the desktop's sound server (PulseAudio, or PipeWire through
// pipewire-pulse), labelled for the mixer. It never starts a server of its own: nullptr, with
// why, when none answers; `hung` then tells whether a server took the connection and left it
// unanswered. The stream keeps `ask.bufferMs` queued and is asked for at least `ask.requestMs` at
// a time.
std::unique_ptr<SoundStream> openPulseStream(const StreamLabel& label, RenderSound render, std::string& why,
                                             const StreamEvents& events = {}, bool* hung = nullptr,
                                             Buffering ask = kMusicBuffering);

}  // namespace omok
