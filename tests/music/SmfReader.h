/*
 * Loads a whole MIDI file into memory and decodes it into one flat event list. The small readers
 * inside readSmf share one cursor and advance it as they go, so the order of their calls is the
 * file's layout. Malformed input that they detect ends in a runtime_error naming the path.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace omok::test {

// A Standard MIDI File read back event by event, independently of the code that wrote it.
struct SmfEvent {
  int track = 0;
  // Absolute within its track, the sum of the deltas so far; it starts again from 0 in the next
  // track.
  long tick = 0;
  int status = 0;  // 0xff for meta events
  int type = 0;    // meta type
  int data1 = 0, data2 = 0;
  std::vector<std::uint8_t> body;  // meta data
};

struct Smf {
  int format = 0, division = 0;
  std::vector<SmfEvent> events;  // in file order, track by track
  std::vector<long> trackEnds;   // tick of each track's end-of-track event, -1 if missing
};

inline Smf readSmf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  // A file that cannot be opened leaves no bytes, so the first tag fails here too.
  const auto need = [&](std::size_t n) {
    if (at + n > d.size()) throw std::runtime_error(path + ": ends early");
  };
  const auto u8 = [&] {
    need(1);
    return static_cast<int>(d[at++]);
  };
  const auto be = [&](int bytes) {
    long v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | u8();
    return v;
  };
  // Seven bits a byte, high bit set while more follow: 0x83 0x60 is 3 * 128 + 96 = 480.
  const auto vlq = [&] {
    long v = 0;
    for (int i = 0; i < 4; ++i) {
      const int b = u8();
      v = (v << 7) | (b & 0x7f);
      if (!(b & 0x80)) return v;
    }
    throw std::runtime_error(path + ": a number of more than four bytes");
  };
  const auto tag = [&](const char* name) {
    need(4);
    if (std::string(d.begin() + static_cast<long>(at), d.begin() + static_cast<long>(at) + 4) != name)
      throw std::runtime_error(path + ": expected " + name);
    at += 4;
  };
  Smf smf;
  tag("MThd");
  if (be(4) != 6) throw std::runtime_error(path + ": header length");
  smf.format = static_cast<int>(be(2));
  const long tracks = be(2);
  smf.division = static_cast<int>(be(2));
  for (int t = 0; t < tracks; ++t) {
    tag("MTrk");
    const std::size_t end = at + static_cast<std::size_t>(be(4));
    long tick = 0;
    int running = 0;
    smf.trackEnds.push_back(-1);
    while (at < end) {
      tick += vlq();
      SmfEvent e{t, tick, u8(), 0, 0, 0, {}};
      // Running status: a byte under 0x80 is already data, so it is handed back and the last
      // channel status applies again.
      if (e.status < 0x80) {
        --at;
        e.status = running;
      }
      if (e.status == 0xff) {
        e.type = u8();
        const long n = vlq();
        for (long i = 0; i < n; ++i) e.body.push_back(static_cast<std::uint8_t>(u8()));
        if (e.type == 0x2f) smf.trackEnds.back() = tick;
      } else if (e.status == 0xf0 || e.status == 0xf7) {
        // The payload is skipped, and the event is still listed with an empty body.
        at += static_cast<std::size_t>(vlq());
      } else {
        running = e.status;
        e.data1 = u8();
        // Program change and channel pressure carry one data byte; reading a second would swallow
        // the next delta time.
        if ((e.status & 0xf0) != 0xc0 && (e.status & 0xf0) != 0xd0) e.data2 = u8();
      }
      smf.events.push_back(e);
    }
    if (at != end) throw std::runtime_error(path + ": a track overruns its length");
  }
  return smf;
}

}  // namespace omok::test
