#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ui/sound/SoundBackend.h"

namespace omok {

// One player of MIDI files through the synthesiser: a screen's background music in a loop, or an
// effect. The synthesiser (its sound module), the soundfont and the sound device are set up on a
// thread of the object's own, so play() returns at once and the music starts when they are ready. Without a
// sound device, a soundfont or the file, it stays silent and says so once on standard error.
class Music {
 public:
  enum class State {
    Stopped,   // nothing asked for, or stopped
    Starting,  // a piece is waiting for the synthesiser
    Sounding,  // a piece is playing
    Silent,    // the piece could not start: no soundfont or no sound device
  };

  enum class Repeat { Loop, Once };

  // Gives the synthesiser and the outputs when the first piece starts, on the player's thread;
  // nullptr, with why, when there are none.
  using Backend = std::function<SoundBackend*(std::string& why)>;

  Music(const QString& folder, Backend backend);
  // A folder by its bytes, which need not be UTF-8.
  Music(std::filesystem::path folder, Backend backend);
  ~Music();
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  // Starts `file` from its beginning, replacing whatever played. False, at once, when the file is
  // missing or unplayable; true when it is playing or about to.
  bool play(const std::string& file, Repeat repeat = Repeat::Loop);
  void stop();
  bool playing() const;
  State state() const;

  // The audio driver the music plays through: "pulseaudio" (a sound server, PipeWire included)
  // or "alsa"; empty while none has opened.
  static std::string soundOutput();

  static constexpr const char* kSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

  // A file the player can load and that has notes to play.
  static bool playable(const QString& path);

 private:
  class Engine;

  std::filesystem::path folder_;
  Backend backend_;
  std::unique_ptr<Engine> engine_;  // started by the first play()
};

}  // namespace omok
