/*
 * Works out the playing time of a Standard MIDI File without playing it. midiDurationMs checks the
 * header, then walks the chunks and has readTrack add each track's tempo changes to one shared
 * list and give its last tick. Ticks become time only once the tracks are read, since a tempo
 * change in one track holds for the others too.
 */
#include "Midi.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace omok::sim {

namespace {

// A cursor over bytes it does not own, so the data must outlive it. A number that runs past the
// end comes back as nothing.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool atEnd() const { return pos_ >= bytes_.size(); }
  std::size_t left() const { return bytes_.size() - pos_; }
  std::optional<std::uint32_t> byte() {
    if (atEnd()) return std::nullopt;
    return static_cast<unsigned char>(bytes_[pos_++]);
  }
  std::optional<std::uint32_t> bigEndian(int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
      auto b = byte();
      if (!b) return std::nullopt;
      v = v << 8 | *b;
    }
    return v;
  }
  // Seven bits a byte, with the high bit set on all but the last: 0x81 0x48 gives 1 * 128 + 72 =
  // 200. A fourth byte with its high bit still set is refused.
  std::optional<std::uint32_t> varLength() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      auto b = byte();
      if (!b) return std::nullopt;
      v = v << 7 | (*b & 0x7F);
      if ((*b & 0x80) == 0) return v;
    }
    return std::nullopt;
  }
  bool skip(std::size_t n) {
    if (n > left()) return false;
    pos_ += n;
    return true;
  }
  // Gives fewer than n bytes when fewer are left, so a very short file simply fails the comparison
  // with MThd.
  std::string_view take(std::size_t n) {
    std::string_view s = bytes_.substr(pos_, n);
    pos_ += s.size();
    return s;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

struct TempoChange {
  std::uint64_t tick;
  std::uint32_t microsPerQuarter;
};

// Reads one track; false when it is malformed. Adds its tempo changes and gives its last tick.
bool readTrack(std::string_view data, std::vector<TempoChange>& tempos, std::uint64_t& endTick) {
  Reader r(data);
  std::uint64_t tick = 0;
  std::uint32_t running = 0;
  while (!r.atEnd()) {
    auto delta = r.varLength();
    auto first = r.byte();
    if (!delta || !first) return false;
    tick += *delta;
    std::uint32_t status = *first;
    if (status == 0xFF) {
      auto type = r.byte();
      auto length = r.varLength();
      if (!type || !length || *length > r.left()) return false;
      std::string_view payload = r.take(*length);
      if (*type == 0x51 && payload.size() == 3) {
        const auto b = [&](int i) {
          return static_cast<std::uint32_t>(static_cast<unsigned char>(payload[i]));
        };
        tempos.push_back({tick, b(0) << 16 | b(1) << 8 | b(2)});
      }
      if (*type == 0x2F) break;
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {
      auto length = r.varLength();
      if (!length || !r.skip(*length)) return false;
      continue;
    }
    int dataBytes;
    if (status & 0x80) {
      running = status;
      dataBytes = 0;
    } else {
      if (running == 0) return false;
      status = running;
      dataBytes = 1;  // the byte already read was the first data byte
    }
    const std::uint32_t kind = status & 0xF0;
    // Program change and channel pressure carry one data byte, the rest are taken to carry two.
    // Under running status one is already read, so a program change then skips 1 - 1 = 0 bytes.
    const int needed = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
    if (!r.skip(static_cast<std::size_t>(needed - dataBytes))) return false;
  }
  endTick = tick;
  return true;
}

}  // namespace

std::optional<std::int64_t> midiDurationMs(std::string_view bytes) {
  Reader r(bytes);
  if (r.take(4) != "MThd") return std::nullopt;
  auto headerLength = r.bigEndian(4);
  auto format = r.bigEndian(2);
  auto trackCount = r.bigEndian(2);
  auto division = r.bigEndian(2);
  if (!headerLength || *headerLength < 6 || !format || !trackCount || !division || *division == 0)
    return std::nullopt;
  // The check for at least 6 keeps this subtraction from wrapping; the extra bytes of a longer
  // header are passed over.
  if (!r.skip(*headerLength - 6)) return std::nullopt;

  std::vector<TempoChange> tempos;
  std::uint64_t lastTick = 0;
  std::uint32_t tracksRead = 0;
  // A file with fewer tracks than its header says is measured by those it has. The 8 bytes are a
  // chunk's id and length.
  while (tracksRead < *trackCount && r.left() >= 8) {
    std::string_view id = r.take(4);
    auto length = r.bigEndian(4);
    if (!length || *length > r.left()) return std::nullopt;
    std::string_view data = r.take(*length);
    if (id != "MTrk") continue;  // unknown chunks are skipped
    std::uint64_t endTick = 0;
    if (!readTrack(data, tempos, endTick)) return std::nullopt;
    lastTick = std::max(lastTick, endTick);
    ++tracksRead;
  }
  if (tracksRead == 0) return std::nullopt;

  double micros = 0;
  if (*division & 0x8000) {
    // SMPTE time: frames per second times ticks per frame.
    const int fps = -static_cast<int>(static_cast<std::int8_t>(*division >> 8));
    // A division of 0xE728, for example, holds -25 and 40: 25 frames of 40 ticks, so 1000 ticks a
    // second.
    const int perFrame = static_cast<int>(*division & 0xFF);
    if (fps <= 0 || perFrame == 0) return std::nullopt;
    const double rate = fps == 29 ? 29.97 : fps;
    micros = static_cast<double>(lastTick) * 1e6 / (rate * perFrame);
  } else {
    // The changes were gathered track by track, so they may be out of order. Of two at the same
    // tick, the one read later stays last and sets the tempo.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    std::uint64_t at = 0;
    std::uint32_t tempo = 500000;  // 120 beats a minute until told otherwise
    for (const TempoChange& t : tempos) {
      if (t.tick >= lastTick) break;
      // Each stretch counts at the tempo in force before the change: with a division of 480, 960
      // ticks at 500000 make 1000000 microseconds.
      micros += static_cast<double>(t.tick - at) * tempo / *division;
      at = t.tick;
      tempo = t.microsPerQuarter;
    }
    micros += static_cast<double>(lastTick - at) * tempo / *division;
  }
  return static_cast<std::int64_t>(std::llround(micros / 1000.0));
}

}  // namespace omok::sim
