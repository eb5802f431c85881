#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/sound/SoundStream.h"

namespace omok {

// A playback stream straight to an ALSA device ("default": the sound card, or whatever the
// system's ALSA configuration puts there). nullptr, with why, when the device cannot open.
// `lost` is called on the stream's thread should the device go away.
std::unique_ptr<SoundStream> openAlsaStream(const char* device, RenderSound render, std::string& why,
                                            std::function<void()> lost = {});

}  // namespace omok
