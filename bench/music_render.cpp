// A piece rendered offline by the game's own synthesiser, as fast as it goes: the yardstick for
// the CPU the music costs while it plays, and the level its output should have.
//
//   music_render FILE.mid SECONDS [--paced]
//
// Prints "cpu_percent P" (of one core, were it rendered in real time), "rms R" and "peak P"
// (of full scale, over both channels). --paced renders in real time, in the requests a sound
// server makes and sleeping between them, as the game does: what the machine charges for work
// that wakes a dozen times a second, beside the same work done in one go.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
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
  const bool paced = argc == 4 && std::string(argv[3]) == "--paced";
  if (argc != 3 && !paced) {
    std::fprintf(stderr, "usage: music_render FILE.mid SECONDS [--paced]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string midi((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const double seconds = std::stod(argv[2]);
  std::string why;
  auto synth = omok::MusicSynth::create(omok::Music::kSoundfont, midi, why);
  if (!synth || !synth->start(midi)) {
    std::fprintf(stderr, "music_render: %s\n", synth ? "not a playable file" : why.c_str());
    return 1;
  }
  using omok::MusicSynth;
  // As the sound server asks for it: one request at a time.
  const int requestMs = paced ? omok::kServerRequestMs : omok::kRequestMs;
  const std::size_t request = MusicSynth::kRate * static_cast<std::size_t>(requestMs) / 1000;
  auto due = std::chrono::steady_clock::now();
  const auto total = static_cast<std::size_t>(seconds * MusicSynth::kRate);
  std::vector<float> block(request * MusicSynth::kChannels);
  double sum = 0, peak = 0, cpu = 0;
  for (std::size_t done = 0; done < total; done += request) {
    const double before = cpuSeconds();
    synth->render(block.data(), request);
    cpu += cpuSeconds() - before;
    if (paced) std::this_thread::sleep_until(due += std::chrono::milliseconds(requestMs));
    for (float s : block) {
      sum += double(s) * s;
      peak = std::max(peak, double(std::fabs(s)));
    }
  }
  std::printf("cpu_percent %.2f\nrms %.4f\npeak %.4f\n", 100 * cpu / seconds,
              std::sqrt(sum / double(total * MusicSynth::kChannels)), peak);
  return 0;
}
