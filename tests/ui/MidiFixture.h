#pragma once

#include <string>
#include <utility>
#include <vector>

namespace omok::test {

// A one-track Standard MIDI File at 120 beats a minute, 96 ticks a beat, from (delta, bytes)
// events; the end of the track is added.
inline std::string midiFile(const std::vector<std::pair<int, std::string>>& events) {
  std::string track;
  for (const auto& [delta, bytes] : events) {
    std::string vlq(1, static_cast<char>(delta & 0x7f));
    for (int d = delta >> 7; d > 0; d >>= 7) vlq.insert(vlq.begin(), static_cast<char>(0x80 | (d & 0x7f)));
    track += vlq + bytes;
  }
  track += std::string("\0\xff\x2f\0", 4);
  const auto n = static_cast<unsigned>(track.size());
  return std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14) + "MTrk" + static_cast<char>(n >> 24) +
         static_cast<char>(n >> 16) + static_cast<char>(n >> 8) + static_cast<char>(n) + track;
}

}  // namespace omok::test
