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

// The synthesiser, which brings libfluidsynth and its libraries with it: a module of the game's
// own, opened when the first piece starts.
class SynthBackend {
 public:
  virtual ~SynthBackend() = default;
  // A synthesiser with the instruments of `pieces` from `soundfont` (one piece of music, or
  // every effect at once); nullptr, with why, when it cannot be made.
  virtual std::unique_ptr<Synthesiser> synthesiser(const char* soundfont,
                                                   const std::vector<std::string_view>& pieces,
                                                   std::string& why) = 0;
};

// The sound outputs (libpulse, libasound): a module of their own, which the effects need without
// the synthesiser.
class OutputBackend {
 public:
  virtual ~OutputBackend() = default;
  // See openSoundStream.
  virtual std::unique_ptr<SoundStream> stream(const StreamLabel& label, RenderSound render, std::string& why,
                                              const StreamEvents& events, bool* hung, Buffering ask) = 0;
};

// Both, as the players ask for them: the game opens each module when it is first needed, so
// that a game without music and effects loads neither and the effects alone no synthesiser.
class SoundBackend : public SynthBackend, public OutputBackend {};

// The modules' entry points: each its backend, which lives as long as the module is loaded.
using SynthBackendEntry = SynthBackend* (*)();
using OutputBackendEntry = OutputBackend* (*)();
constexpr const char* kSynthBackendEntry = "omok_synth_backend";
constexpr const char* kOutputBackendEntry = "omok_output_backend";

}  // namespace omok

extern "C" omok::SynthBackend* omok_synth_backend();
extern "C" omok::OutputBackend* omok_output_backend();
// Both linked in, for the tests, the benchmarks and the build's tools.
extern "C" omok::SoundBackend* omok_sound_backend();
