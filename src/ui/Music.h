#pragma once

#include <QDir>
#include <QString>
#include <string>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;
struct _fluid_audio_driver_t;

namespace omok {

// One screen's background music: a MIDI file played in a loop through FluidSynth. Without a
// sound device, a soundfont or the file, it stays silent and says so once on standard error.
class Music {
 public:
  explicit Music(QString folder = QDir::currentPath());
  ~Music();
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  // Starts `file` from its beginning, replacing whatever played; true when it is sounding.
  bool play(const std::string& file);
  void stop();
  bool playing() const { return driver_ != nullptr; }

  static constexpr const char* kSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

  // A file the player can load and that has notes to play.
  static bool playable(const QString& path);

 private:
  QString folder_;
  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
  _fluid_player_t* player_ = nullptr;
  _fluid_audio_driver_t* driver_ = nullptr;
};

}  // namespace omok
