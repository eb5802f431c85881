/*
 * Turns a score into the bytes of a MIDI file. A tempo track and one track for each instrument are
 * gathered as events at absolute ticks, in whatever order is handy; appendTrack then sorts them,
 * converts ticks to the gaps the format stores and frames the result as a chunk. Channel settings
 * are sent once for each channel, even when several tracks share it.
 */
#include "MidiFile.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

namespace omok::music {

namespace {

// Big-endian bytes and variable-length numbers, as the file format has them.
class Chunk {
 public:
  void u8(int v) { data.push_back(static_cast<std::uint8_t>(v)); }
  void u16(int v) {
    u8(v >> 8);
    u8(v & 0xff);
  }
  void u32(std::uint32_t v) {
    u16(static_cast<int>(v >> 16));
    u16(static_cast<int>(v & 0xffff));
  }
  // Seven bits a byte, collected lowest first and written highest first, with the top bit set on
  // all but the last. 480 is 3 * 128 + 96 and becomes 0x83 0x60. Zero still takes one byte, and
  // five bytes hold any 32-bit value.
  void vlq(std::uint32_t v) {
    std::uint8_t bytes[5];
    int n = 0;
    do {
      bytes[n++] = v & 0x7f;
      v >>= 7;
    } while (v != 0);
    while (n > 1) u8(bytes[--n] | 0x80);
    u8(bytes[0]);
  }
  void text(const std::string& s) {
    for (char c : s) u8(static_cast<unsigned char>(c));
  }
  std::vector<std::uint8_t> data;
};

struct Event {
  int tick;
  int order;  // at one tick: settings, then note-offs, then note-ons
  std::vector<std::uint8_t> bytes;
};

// The stable sort keeps events of equal tick and order as they were added. `end` must not lie
// before the last event, or the closing gap would wrap around.
void appendTrack(Chunk& file, std::vector<Event> events, int end) {
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
  });
  // Built apart from the file because its length has to be written before its contents.
  Chunk track;
  int at = 0;
  for (const Event& e : events) {
    track.vlq(static_cast<std::uint32_t>(e.tick - at));
    for (std::uint8_t b : e.bytes) track.u8(b);
    at = e.tick;
  }
  track.vlq(static_cast<std::uint32_t>(end - at));
  track.u8(0xff), track.u8(0x2f), track.u8(0);  // end of track
  file.text("MTrk");
  file.u32(static_cast<std::uint32_t>(track.data.size()));
  file.data.insert(file.data.end(), track.data.begin(), track.data.end());
}

// The length takes a single byte, so a body must stay below 128 bytes.
std::vector<std::uint8_t> meta(int type, const std::vector<std::uint8_t>& body) {
  std::vector<std::uint8_t> out{0xff, static_cast<std::uint8_t>(type),
                                static_cast<std::uint8_t>(body.size())};
  for (std::uint8_t b : body) out.push_back(b);
  return out;
}

std::vector<std::uint8_t> name(const std::string& s) {
  return meta(0x03, std::vector<std::uint8_t>(s.begin(), s.end()));
}

// The time signature stores its unit as a power of two: 4 becomes 2 and 8 becomes 3.
int log2(int v) {
  int n = 0;
  while (v > 1) v >>= 1, ++n;
  return n;
}

}  // namespace

std::vector<std::uint8_t> encodeMidi(const Score& score) {
  Chunk file;
  file.text("MThd");
  file.u32(6);
  file.u16(1);
  file.u16(static_cast<int>(score.tracks.size() + 1));
  file.u16(kTicksPerQuarter);

  // At tempo 120 this is 500000, or 0x07A120, stored as the three bytes 07 A1 20. The tempo must
  // not be zero.
  const std::uint32_t microsPerQuarter = 60000000u / static_cast<std::uint32_t>(score.tempo);
  appendTrack(file,
              {{0, 0, name("tempo")},
               {0, 0,
                meta(0x51, {static_cast<std::uint8_t>(microsPerQuarter >> 16),
                            static_cast<std::uint8_t>((microsPerQuarter >> 8) & 0xff),
                            static_cast<std::uint8_t>(microsPerQuarter & 0xff)})},
               {0, 0,
                meta(0x58, {static_cast<std::uint8_t>(score.beats),
                            static_cast<std::uint8_t>(log2(score.beatUnit)), 24, 8})}},
              score.length);

  // Indexed by channel, which must be 0 to 15.
  bool configured[16] = {};
  for (const Track& t : score.tracks) {
    const auto status = [&](int high) { return static_cast<std::uint8_t>(high | t.channel); };
    const auto cc = [&](int controller, int value) {
      return Event{
          0, 0, {status(0xb0), static_cast<std::uint8_t>(controller), static_cast<std::uint8_t>(value)}};
    };
    std::vector<Event> events{{0, 0, name(t.name)}};
    // A shared channel takes its settings from its first track.
    if (!configured[t.channel]) {
      configured[t.channel] = true;
      events.push_back({0, 0, {status(0xc0), static_cast<std::uint8_t>(t.program)}});
      for (const auto& [controller, value] :
           {std::pair{7, t.volume}, {10, t.pan}, {91, t.reverb}, {93, t.chorus}})
        events.push_back(cc(controller, value));
    }
    for (const Note& n : t.notes) {
      const auto key = static_cast<std::uint8_t>(n.key);
      events.push_back({n.start, 2, {status(0x90), key, static_cast<std::uint8_t>(n.velocity)}});
      // The length must be at least 1: at an equal tick the note-off would sort before its own
      // note-on and the note would hang.
      events.push_back({n.start + n.length, 1, {status(0x80), key, 64}});
    }
    appendTrack(file, std::move(events), score.length);
  }
  return std::move(file.data);
}

}  // namespace omok::music
