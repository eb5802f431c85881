#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/sound/Music.h"
#include "ui/sound/MusicSynth.h"
#include "ui/sound/SoundBackend.h"
#include "ui/sound/SoundStream.h"

namespace omok::test {

// The synthesiser and the outputs linked into the test, for a player to use.
inline SoundBackend* linkedBackend(std::string& /*why*/) {
  return omok_sound_backend();
}

inline bool haveSoundfont() {
  return std::filesystem::exists(Music::kSoundfont);
}

// `seconds` of what `synth` plays, interleaved, in the pieces the sound server asks for.
inline std::vector<float> render(MusicSynth& synth, double seconds) {
  constexpr std::size_t kChannels = MusicSynth::kChannels;
  std::vector<float> out(static_cast<std::size_t>(seconds * MusicSynth::kRate) * kChannels);
  const std::size_t request = MusicSynth::kRate * kRequestMs / 1000;
  for (std::size_t frame = 0; frame * kChannels < out.size(); frame += request)
    synth.render(out.data() + frame * kChannels, std::min(request, out.size() / kChannels - frame));
  return out;
}

inline double peak(const std::vector<float>& v) {
  double p = 0;
  for (float s : v) p = std::max(p, double(std::fabs(s)));
  return p;
}

inline double largestDifference(const std::vector<float>& a, const std::vector<float>& b) {
  double d = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    d = std::max(d, double(std::fabs(a[i] - b[i])));
  return d;
}

}  // namespace omok::test
