// omok-soundfont-cut SOUNDFONT OUT MIDI...: the soundfont cut to the presets the pieces select
// and to the zones of the notes they play there (as the desktop loads it), and to the samples of
// those zones, written to OUT.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "SampleCut.h"
#include "ui/sound/Soundfont.h"

namespace {

bool readWhole(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return static_cast<bool>(in) || in.eof();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: omok-soundfont-cut SOUNDFONT OUT MIDI...\n";
    return 2;
  }
  std::map<omok::Preset, omok::Notes> notes;
  for (int i = 3; i < argc; ++i) {
    std::string midi;
    if (!readWhole(argv[i], midi)) {
      std::cerr << "omok-soundfont-cut: cannot read " << argv[i] << "\n";
      return 1;
    }
    for (auto& [preset, played] : omok::notesOf(midi)) notes[preset].merge(played);
  }
  auto subset = omok::SoundfontSubset::make(argv[1], notes);
  if (!subset) {
    std::cerr << "omok-soundfont-cut: " << argv[1] << " is no soundfont laid out as usual\n";
    return 1;
  }
  std::string bytes(subset->size(), '\0');
  if (subset->read(0, bytes.data(), bytes.size()) != bytes.size()) {
    std::cerr << "omok-soundfont-cut: cannot read " << argv[1] << "\n";
    return 1;
  }
  const auto cut = omok::keepPlayedSamples(bytes);
  if (!cut) {
    std::cerr << "omok-soundfont-cut: the samples of " << argv[1] << " do not read\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(cut->data(), static_cast<std::streamsize>(cut->size()));
  if (!out.flush()) {
    std::cerr << "omok-soundfont-cut: cannot write " << argv[2] << "\n";
    return 1;
  }
  std::cout << argv[2] << ": " << subset->presets().size() << " presets, " << cut->size() << " bytes\n";
  return 0;
}
