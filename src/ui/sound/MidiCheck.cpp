/*
 * Walks the bytes of a MIDI file once, front to back, and returns the first problem as words that
 * follow on from the piece's name or stand alone. midiProblem() checks the header, then cuts out
 * each track chunk and gives it to readTrack(), which steps through the events without playing
 * them. Both read through a cursor that does not check its own bounds.
 */
#include "ui/sound/MidiCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace omok {

namespace {

class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}

  // at_ must not pass the end, or this wraps round to a huge number; so has() comes before take(),
  // byte(), peek() and big().
  std::size_t left() const { return data_.size() - at_; }
  bool has(std::size_t n) const { return left() >= n; }
  std::string_view take(std::size_t n) {
    const std::string_view s = data_.substr(at_, n);
    at_ += n;
    return s;
  }
  unsigned byte() { return static_cast<unsigned char>(data_[at_++]); }
  unsigned peek() const { return static_cast<unsigned char>(data_[at_]); }
  std::uint32_t big(int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | byte();
    return v;
  }
  // A variable-length number of at most four bytes; nothing when it runs past the end.
  std::optional<std::uint32_t> number() {
    // Seven bits a byte, high bit set while more follow: 0x81 0x48 gives 1 * 128 + 72 = 200.
    std::uint32_t v = 0;
    for (int i = 0; i < 4 && has(1); ++i) {
      const unsigned b = byte();
      v = v << 7 | (b & 0x7f);
      if ((b & 0x80) == 0) return v;
    }
    // Also reached when the fourth byte still announces another.
    return std::nullopt;
  }

 private:
  std::string_view data_;
  std::size_t at_ = 0;
};

struct Track {
  std::optional<std::string> problem;
  bool notes = false;
  std::uint64_t ticks = 0;
};

Track readTrack(std::string_view body) {
  Track t;
  Bytes in(body);
  // The last channel status, kept across events because a later one may leave it out; 0 until the
  // first.
  unsigned status = 0;
  while (in.has(1)) {
    const std::optional<std::uint32_t> delta = in.number();
    if (!delta || !in.has(1)) return {"is cut short", false, 0};
    t.ticks += *delta;
    const unsigned first = in.peek();
    if (first == 0xff || first == 0xf0 || first == 0xf7) {
      in.byte();
      if (first == 0xff) {
        if (!in.has(1)) return {"is cut short", false, 0};
        const unsigned type = in.byte();
        const std::optional<std::uint32_t> length = in.number();
        if (!length || !in.has(*length)) return {"is cut short", false, 0};
        in.take(*length);
        if (type == 0x2f) return t;  // the end of the track
      } else {
        const std::optional<std::uint32_t> length = in.number();
        if (!length || !in.has(*length)) return {"is cut short", false, 0};
        in.take(*length);
      }
      continue;
    }
    if (first >= 0xf1) return {"holds a kind of event the player does not know", false, 0};
    // A first byte below 0x80 is already data: it stays unread and the previous status applies
    // again.
    if (first & 0x80) status = in.byte();
    if (status == 0) return {"starts with data that belongs to no event", false, 0};
    const unsigned kind = status & 0xf0;
    // Program change and channel pressure carry one data byte, the other channel events two.
    const std::size_t size = kind == 0xc0 || kind == 0xd0 ? 1 : 2;
    if (!in.has(size)) return {"is cut short", false, 0};
    const std::string_view data = in.take(size);
    for (char c : data)
      if (static_cast<unsigned char>(c) & 0x80) return {"has an event with a broken value", false, 0};
    // A note-on with velocity 0 is a note-off, so it does not count as a note.
    if (kind == 0x90 && static_cast<unsigned char>(data[1]) > 0) t.notes = true;
  }
  return t;  // without its end mark: the player ends it at the chunk's end
}

}  // namespace

std::optional<std::string> midiProblem(std::string_view midi) {
  if (midi.empty()) return "it is empty";
  Bytes in(midi);
  if (!in.has(8) || in.take(4) != "MThd") return "it is no MIDI file";
  const std::uint32_t headerSize = in.big(4);
  // The three two-byte fields read next need 6 bytes; a longer header is allowed and its surplus
  // skipped.
  if (headerSize < 6 || !in.has(headerSize)) return "its header is cut short";
  const unsigned format = in.big(2), tracks = in.big(2), division = in.big(2);
  in.take(headerSize - 6);
  if (format > 1)
    return "it is of MIDI format " + std::to_string(format) + ", which the player does not play";
  if (division & 0x8000) return "it counts its time in SMPTE frames, which the player does not";
  if (division == 0) return "its header gives no beat length";
  if (tracks == 0) return "it has no track";
  bool notes = false;
  std::uint64_t ticks = 0;
  for (unsigned i = 1; i <= tracks; ++i) {
    const std::string number = std::to_string(i);
    // Chunks of other kinds are passed over, as the player does.
    for (;;) {
      if (!in.has(8)) return "it ends before its track " + number + " of " + std::to_string(tracks);
      const std::string_view id = in.take(4);
      const std::uint32_t size = in.big(4);
      if (!in.has(size)) return "its track " + number + " is cut short";
      const std::string_view body = in.take(size);
      if (id != "MTrk") continue;
      const Track t = readTrack(body);
      if (t.problem) return "its track " + number + " " + *t.problem;
      notes = notes || t.notes;
      // The longest track gives the length, not the sum: tracks of 480 and 960 ticks make 960.
      ticks = std::max(ticks, t.ticks);
      break;
    }
  }
  // Notes alone are not enough: if every delta is 0, the piece takes no time.
  if (!notes || ticks == 0) return "it has no notes to play";
  return std::nullopt;
}

}  // namespace omok
