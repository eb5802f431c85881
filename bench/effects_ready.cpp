// What making the effects ready costs at start-up: the game's effect player rendering every
// effect of the asset folder, as the game does on its start.
//
//   effects_ready ASSET_FOLDER
//
// Prints "ready_ms T" (wall time until all are rendered), "cpu_ms C" (the process's CPU time
// meanwhile) and "clip_kib K" (what the rendered effects then keep).
#include <time.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "host/Effects.h"
#include "ui/sound/EffectPlayer.h"
#include "ui/sound/SoundBackend.h"

namespace {

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: effects_ready ASSET_FOLDER\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = cpuMs();
  // The synthesiser linked in: what the game's loading of its sound module adds is not counted.
  omok::EffectPlayer player(argv[1],
                            std::vector<std::string>(omok::effects::kAll.begin(), omok::effects::kAll.end()),
                            [](std::string&) { return omok_sound_backend(); });
  while (!player.ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("ready_ms %.0f\ncpu_ms %.0f\nclip_kib %zu\n", ms, cpuMs() - cpuStart, player.bytes() / 1024);
  return 0;
}
