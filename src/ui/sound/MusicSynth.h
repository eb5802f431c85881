#pragma once

#include <fluidsynth.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/sound/SoundStream.h"
#include "ui/sound/Soundfont.h"

namespace omok {

// The synthesiser behind one screen's music: a General MIDI soundfont and a player that loops
// the piece. It renders only when called, on whichever thread the sound output calls from; set
// it up and switch pieces while nothing renders.
class MusicSynth {
 public:
  static constexpr int kRate = kSoundRate;
  static constexpr int kChannels = kSoundChannels;

  // Loads the soundfont with only what `piece` plays (its presets, and of them the zones of its
  // notes), or whole; nullptr when it cannot, with why.
  static std::unique_ptr<MusicSynth> create(const char* soundfont, std::optional<std::string_view> piece,
                                            std::string& why);
  // The same for several pieces at once (every effect on one synthesiser); none: whole.
  static std::unique_ptr<MusicSynth> create(const char* soundfont,
                                            const std::vector<std::string_view>& pieces, std::string& why);
  ~MusicSynth();
  MusicSynth(const MusicSynth&) = delete;
  MusicSynth& operator=(const MusicSynth&) = delete;

  enum class Repeat { Loop, Once };

  // Starts the Standard MIDI File `midi` from its beginning on a clean synthesiser: nothing of
  // the piece before sounds on. A loop starts again at its end with no break. The file is read as it plays:
  // check it first (Music::playable). False when no player can be made.
  bool start(std::string_view midi, Repeat repeat = Repeat::Loop);
  // No piece; every voice and effect cleared.
  void clear();
  bool hasPiece() const { return player_ != nullptr; }
  // A piece played once has played out, its last notes rung out too.
  bool finished() const;
  // Whether everything `midi` plays was loaded.
  bool covers(std::string_view midi) const;

  // The next `frames` frames of the piece (silence without one).
  void render(float* interleaved, std::size_t frames);

 private:
  MusicSynth(fluid_settings_t* settings, fluid_synth_t* synth, std::unique_ptr<SoundfontSubset> subset);

  fluid_settings_t* settings_;
  fluid_synth_t* synth_;
  fluid_player_t* player_ = nullptr;
  std::unique_ptr<SoundfontSubset> subset_;  // read by the synthesiser until it goes
};

}  // namespace omok
