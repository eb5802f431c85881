#pragma once

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "SmfReader.h"

namespace omok::test {

inline std::string piece(const std::string& name) {
  return std::string(OMOK_ASSET_DIR) + "/" + name;
}

// Seconds from the start to `tick`, through the file's tempo changes.
inline double seconds(const Smf& smf, long tick) {
  std::map<long, long> tempos{{0, 500000}};
  for (const SmfEvent& e : smf.events)
    if (e.status == 0xff && e.type == 0x51 && e.body.size() == 3)
      tempos[e.tick] = (e.body[0] << 16) | (e.body[1] << 8) | e.body[2];
  double s = 0;
  for (auto it = tempos.begin(); it != tempos.end() && it->first < tick; ++it) {
    const long until = std::next(it) == tempos.end() ? tick : std::min(tick, std::next(it)->first);
    s += static_cast<double>(until - it->first) * it->second / 1e6 / smf.division;
  }
  return s;
}

// A generated piece read back as notes: what a listener can tell apart, track by track.
struct HeardNote {
  int track = 0;
  int channel = 0;
  long start = 0, end = 0;
  int key = 0, velocity = 0;
};

struct HeardPiece {
  int division = 480;
  long bar = 1920, beat = 480;       // ticks, from the time signature
  long length = 0;                   // the last track end
  std::map<int, std::string> names;  // track index -> its name
  std::vector<HeardNote> notes;      // by start, then track, then key

  // The track named `name`, or -1.
  int track(const std::string& name) const {
    for (const auto& [index, n] : names)
      if (n == name) return index;
    return -1;
  }
  std::vector<HeardNote> of(int track) const {
    std::vector<HeardNote> out;
    for (const HeardNote& n : notes)
      if (n.track == track) out.push_back(n);
    return out;
  }
  // "bar 7 beat 2.5", counting from 1.
  std::string at(long tick) const {
    const double b = 1.0 + static_cast<double>(tick % bar) / static_cast<double>(beat);
    return "bar " + std::to_string(tick / bar + 1) + " beat " + std::to_string(b).substr(0, 4);
  }
};

inline HeardPiece hear(const Smf& smf) {
  HeardPiece p;
  p.division = smf.division;
  for (const SmfEvent& e : smf.events)
    if (e.status == 0xff && e.type == 0x58 && e.body.size() >= 2) {
      p.beat = smf.division * 4L / (1L << e.body[1]);
      p.bar = p.beat * e.body[0];
    }
  for (long end : smf.trackEnds) p.length = std::max(p.length, end);
  std::map<std::tuple<int, int, int>, std::vector<HeardNote>> held;  // (track, channel, key)
  for (const SmfEvent& e : smf.events) {
    if (e.status == 0xff && e.type == 0x03 && !p.names.count(e.track))
      p.names[e.track] = std::string(e.body.begin(), e.body.end());
    const int kind = e.status & 0xf0, channel = e.status & 0x0f;
    const auto id = std::tuple(e.track, channel, e.data1);
    if (kind == 0x90 && e.data2 > 0) {
      held[id].push_back({e.track, channel, e.tick, -1, e.data1, e.data2});
    } else if ((kind == 0x80 || kind == 0x90) && !held[id].empty()) {
      HeardNote n = held[id].front();
      held[id].erase(held[id].begin());
      n.end = e.tick;
      p.notes.push_back(n);
    }
  }
  std::sort(p.notes.begin(), p.notes.end(), [](const HeardNote& a, const HeardNote& b) {
    return std::tie(a.start, a.track, a.key) < std::tie(b.start, b.track, b.key);
  });
  return p;
}

}  // namespace omok::test
