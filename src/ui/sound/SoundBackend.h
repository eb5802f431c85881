#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/sound/SoundStream.h"

namespace omok {

// A synthesiser with one piece at a time (see MusicSynth).
class Synthesiser {
 public:
  virtual ~Synthesiser() = default;
  // Starts the Standard MIDI File `midi`, checked beforehand, from its beginning on a clean
  // synthesiser, looping or once; false when no player can be made.
  virtual bool start(std::string_view midi, bool loop) = 0;
  virtual void clear() = 0;
  virtual bool finished() const = 0;
  // Whether the soundfont as loaded holds every instrument `midi` plays.
  virtual bool covers(std::string_view midi) const = 0;
  virtual void render(float* interleaved, std::size_t frames) = 0;
};

// The synthesiser and the sound outputs, which bring their libraries with them: the game opens
// them as a module of its own when the first piece starts or the effects are made ready, so that
// a game without music and effects never loads them.
class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  // A synthesiser with the instruments of `pieces` from `soundfont` (one piece of music, or
  // every effect at once); nullptr, with why, when it cannot be made.
  virtual std::unique_ptr<Synthesiser> synthesiser(const char* soundfont,
                                                   const std::vector<std::string_view>& pieces,
                                                   std::string& why) = 0;
  // See openSoundStream.
  virtual std::unique_ptr<SoundStream> stream(const StreamLabel& label, RenderSound render, std::string& why,
                                              const StreamEvents& events, bool* hung, Buffering ask) = 0;
};

// The module's one entry point: its backend, which lives as long as the module is loaded.
using SoundBackendEntry = SoundBackend* (*)();
constexpr const char* kSoundBackendEntry = "omok_sound_backend";

}  // namespace omok

extern "C" omok::SoundBackend* omok_sound_backend();
