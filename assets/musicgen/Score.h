#pragma once

#include <string>
#include <vector>

namespace omok::music {

constexpr int kTicksPerQuarter = 480;
constexpr int kDrumChannel = 9;  // channel 10, General MIDI percussion; drum tracks may share it

struct Note {
  int start = 0;   // ticks from the beginning of the piece
  int length = 0;  // ticks the key is held
  int key = 60;    // MIDI key, 60 is middle C
  int velocity = 80;
};

// One instrument on one MIDI channel; it becomes one track of the file.
struct Track {
  std::string name;
  int channel = 0;  // 0-based
  int program = 0;  // 0-based General MIDI program
  int volume = 100, pan = 64, reverb = 40, chorus = 0;
  int gate = 100;  // percent of a note's written length that it sounds
  std::vector<Note> notes;
};

struct Score {
  int tempo = 120;  // quarter notes a minute
  int beats = 4, beatUnit = 4;
  int length = 0;  // ticks; the piece ends here, a whole number of bars
  std::vector<Track> tracks;

  int barTicks() const { return beats * kTicksPerQuarter * 4 / beatUnit; }
};

}  // namespace omok::music
