/*
 * Packs 16-bit clips into bytes and unpacks them without loss. Both directions go through one
 * channel after the other, guess each sample from the two before it, and store only the folded
 * difference, Rice coded in blocks that start with their own parameter. Nothing in the stream
 * marks where a block or channel begins, so writer and reader must keep the same order bit for
 * bit. The reader checks as it goes and returns either a whole clip or a reason.
 */
#include "ui/sound/EffectClipFile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace omok {

namespace {

constexpr const char kMagic[4] = {'O', 'F', 'X', '1'};
constexpr std::size_t kBlock = 1024;  // samples of one channel told with one Rice parameter
constexpr int kParameterBits = 4;
// A residual of 16-bit samples, folded to unsigned, fits in 19 bits: anything larger is no clip.
constexpr std::uint64_t kLargestFolded = 1u << 19;

class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void bit(bool b) {
    acc_ = static_cast<std::uint8_t>(acc_ << 1 | (b ? 1 : 0));
    if (++n_ == 8) flush();
  }
  // Highest bit first, the order in which BitReader::bits builds the value up again.
  void bits(std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) bit((value >> i) & 1);
  }
  // Fills the last byte with zeros; without this call up to seven bits would stay in acc_ and
  // never reach the output.
  void end() {
    while (n_ != 0) bit(false);
  }

 private:
  void flush() {
    out_.push_back(static_cast<char>(acc_));
    acc_ = 0;
    n_ = 0;
  }
  std::string& out_;
  std::uint8_t acc_ = 0;
  int n_ = 0;
};

class BitReader {
 public:
  BitReader(const std::string& in, std::size_t from) : in_(in), at_(from * 8) {}
  // False past the end.
  bool bit(bool& b) {
    if (at_ >= in_.size() * 8) return false;
    b = (static_cast<unsigned char>(in_[at_ / 8]) >> (7 - at_ % 8)) & 1;
    ++at_;
    return true;
  }
  bool bits(std::uint32_t& value, int count) {
    value = 0;
    for (int i = 0; i < count; ++i) {
      bool b = false;
      if (!bit(b)) return false;
      value = value << 1 | (b ? 1 : 0);
    }
    return true;
  }
  // Rounded up, so that a byte read in part counts as used: 65 bits are 9 bytes.
  std::size_t bytesUsed() const { return (at_ + 7) / 8; }

 private:
  const std::string& in_;
  std::size_t at_;
};

// Small differences of either sign become small numbers, which Rice codes keep short: 0, -1, 1, -2
// turn into 0, 1, 2, 3.
std::uint32_t zigzag(std::int32_t v) {
  return v >= 0 ? static_cast<std::uint32_t>(v) << 1 : (static_cast<std::uint32_t>(-v) << 1) - 1;
}
std::int32_t unzigzag(std::uint32_t u) {
  return (u & 1) != 0 ? -static_cast<std::int32_t>((u + 1) >> 1) : static_cast<std::int32_t>(u >> 1);
}

// The cheapest Rice parameter for `u`.
int parameterFor(const std::uint32_t* u, std::size_t n) {
  int best = 0;
  std::uint64_t bestBits = UINT64_MAX;
  for (int k = 0; k < (1 << kParameterBits); ++k) {
    std::uint64_t bits = 0;
    // A code costs its quotient in ones, a closing zero and k low bits. For the values 5 and 9, k
    // = 2 and k = 3 both come to 9 bits, and the strict comparison below keeps the smaller k.
    for (std::size_t i = 0; i < n; ++i) bits += (u[i] >> k) + 1 + static_cast<std::uint64_t>(k);
    if (bits < bestBits) bestBits = bits, best = k;
  }
  return best;
}

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

std::string clipFileName(const std::string& midiFile) {
  const std::size_t dot = midiFile.rfind('.');
  return (dot == std::string::npos ? midiFile : midiFile.substr(0, dot)) + ".fxc";
}

std::string clipFileBytes(const EffectClip& clip) {
  const std::size_t frames = clip.size() / kSoundChannels;
  std::string out(kMagic, sizeof kMagic);
  put32(out, static_cast<std::uint32_t>(frames));
  BitWriter w(out);
  std::vector<std::uint32_t> u(frames);
  for (std::size_t c = 0; c < kSoundChannels; ++c) {
    std::int32_t a = 0, b = 0;  // the two samples before
    for (std::size_t f = 0; f < frames; ++f) {
      const std::int32_t x = clip[f * kSoundChannels + c];
      // After 10 and 13 the line leads to 16; a sample of 15 strays by -1 and is kept as 1.
      u[f] = zigzag(x - (2 * b - a));
      a = b;
      b = x;
    }
    for (std::size_t at = 0; at < frames; at += kBlock) {
      const std::size_t n = std::min(kBlock, frames - at);
      const int k = parameterFor(u.data() + at, n);
      w.bits(static_cast<std::uint32_t>(k), kParameterBits);
      for (std::size_t i = at; i < at + n; ++i) {
        // With k = 2 the value 9 is written as 11001: quotient 2 as two ones, the closing zero,
        // then the remainder 1 in two bits.
        for (std::uint32_t q = u[i] >> k; q > 0; --q) w.bit(true);
        w.bit(false);
        w.bits(u[i] & ((1u << k) - 1), k);
      }
    }
  }
  w.end();
  return out;
}

std::optional<EffectClip> clipFromBytes(const std::string& bytes, std::string& why) {
  // The size is tested first, so the header bytes read below exist.
  if (bytes.size() < kClipHeaderBytes || bytes.size() > kMaxClipBytes ||
      bytes.compare(0, 4, kMagic, 4) != 0) {
    why = "is no clip of an effect";
    return std::nullopt;
  }
  std::size_t frames = 0;
  // Lowest byte first, as put32 writes it; the cast to unsigned char keeps bytes from 0x80 up from
  // spreading their sign.
  for (int i = 0; i < 4; ++i) frames |= std::size_t(static_cast<unsigned char>(bytes[4 + i])) << (8 * i);
  // The count comes from the file, so it is bounded before it sizes the clip.
  if (frames == 0 || frames > kMaxClipFrames) {
    why = "holds " + std::to_string(frames) + " frames, no effect's";
    return std::nullopt;
  }
  EffectClip clip(frames * kSoundChannels);
  BitReader r(bytes, kClipHeaderBytes);
  const auto broken = [&why] {
    why = "is cut short or broken";
    return std::nullopt;
  };
  for (std::size_t c = 0; c < kSoundChannels; ++c) {
    std::int32_t a = 0, b = 0;
    std::uint32_t k = 0;
    for (std::size_t f = 0; f < frames; ++f) {
      // f starts at 0 for each channel, so a channel opens a new block even when the one before
      // ended in a short block.
      if (f % kBlock == 0 && !r.bits(k, kParameterBits)) return broken();
      std::uint32_t q = 0;
      for (bool one = true; one;) {
        // The limit ends a long run of ones early and keeps q small enough that shifting it by k,
        // at most 15, fits in 64 bits.
        if (!r.bit(one) || q > kLargestFolded) return broken();
        if (one) ++q;
      }
      std::uint32_t low = 0;
      if (!r.bits(low, static_cast<int>(k))) return broken();
      const std::uint64_t folded = std::uint64_t{q} << k | low;
      if (folded > kLargestFolded) return broken();
      const std::int64_t x = std::int64_t{2} * b - a + unzigzag(static_cast<std::uint32_t>(folded));
      // Besides refusing what no 16-bit clip holds, this keeps a and b in range for the next
      // guess.
      if (x < INT16_MIN || x > INT16_MAX) return broken();
      clip[f * kSoundChannels + c] = static_cast<std::int16_t>(x);
      a = b;
      b = static_cast<std::int32_t>(x);
    }
  }
  // Nothing after the last sample but the last byte's padding.
  if (r.bytesUsed() != bytes.size()) return broken();
  return clip;
}

}  // namespace omok
