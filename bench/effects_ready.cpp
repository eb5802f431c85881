// What making the effects ready costs at start-up: the game's effect player finding every
// effect's clip in the asset folder, as the game does on its start. Then what each effect waits
// for when it is played and not kept: its clip read from its file.
//
//   effects_ready ASSET_FOLDER
//
// Prints "ready_ms T" (wall time until the player is ready), "cpu_ms C" (the process's CPU time
// meanwhile), "clip_kib K" (what the player then keeps), and "first_sound_ms_median M" and
// "first_sound_ms_max X" over the effects (five times each), with the slowest effect's name.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/Effects.h"
#include "host/WorkingFiles.h"
#include "ui/sound/EffectClipFile.h"
#include "ui/sound/EffectPlayer.h"
#include "ui/sound/SoundBackend.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: effects_ready ASSET_FOLDER\n");
    return 2;
  }
  const std::vector<std::string> files(omok::effects::kAll.begin(), omok::effects::kAll.end());
  const auto start = Clock::now();
  const double cpuStart = cpuMs();
  // The outputs linked in: what the game's loading of their module adds is not counted.
  omok::EffectPlayer player(argv[1], files, [](std::string&) { return omok_sound_backend(); });
  while (!player.ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const double ms = msSince(start);
  std::printf("ready_ms %.0f\ncpu_ms %.0f\nclip_kib %zu\n", ms, cpuMs() - cpuStart, player.bytes() / 1024);

  // As the player starts an effect that is not kept (its file in the page cache after the first
  // round, as an effect played before and let go).
  std::vector<std::pair<double, std::string>> waits;
  for (int round = 0; round < 5; ++round) {
    for (const std::string& file : files) {
      const auto asked = Clock::now();
      const std::optional<std::string> bytes =
          omok::readFileStart(argv[1], omok::clipFileName(file), omok::kMaxClipBytes + 1);
      if (!bytes) continue;
      std::string why;
      if (!omok::clipFromBytes(*bytes, why)) continue;
      waits.emplace_back(msSince(asked), file);
    }
  }
  if (waits.empty()) return 1;
  std::sort(waits.begin(), waits.end());
  std::printf("first_sound_ms_median %.2f\nfirst_sound_ms_max %.2f %s\n", waits[waits.size() / 2].first,
              waits.back().first, waits.back().second.c_str());
  return 0;
}
