// A piece rendered offline by the game's own synthesiser, as fast as it goes: the yardstick for
// the CPU the music costs while it plays, and the level its output should have.
//
//   music_render FILE.mid SECONDS
//
// Prints "cpu_percent P" (of one core, were it rendered in real time), "rms R" and "peak P"
// (of full scale, over both channels).
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ui/sound/Music.h"
#include "ui/sound/MusicSynth.h"
#include "ui/sound/SoundStream.h"

namespace {

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: music_render FILE.mid SECONDS\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string midi((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const double seconds = std::stod(argv[2]);
  std::string why;
  auto synth = omok::MusicSynth::create(omok::Music::kSoundfont, omok::presetsOf(midi), why);
  if (!synth || !synth->start(midi)) {
    std::fprintf(stderr, "music_render: %s\n", synth ? "not a playable file" : why.c_str());
    return 1;
  }
  using omok::MusicSynth;
  // As the sound server asks for it: one request at a time.
  const std::size_t request = MusicSynth::kRate * omok::kRequestMs / 1000;
  const auto total = static_cast<std::size_t>(seconds * MusicSynth::kRate);
  std::vector<float> block(request * MusicSynth::kChannels);
  double sum = 0, peak = 0, cpu = 0;
  for (std::size_t done = 0; done < total; done += request) {
    const double before = cpuSeconds();
    synth->render(block.data(), request);
    cpu += cpuSeconds() - before;
    for (float s : block) {
      sum += double(s) * s;
      peak = std::max(peak, double(std::fabs(s)));
    }
  }
  std::printf("cpu_percent %.2f\nrms %.4f\npeak %.4f\n", 100 * cpu / seconds,
              std::sqrt(sum / double(total * MusicSynth::kChannels)), peak);
  return 0;
}
