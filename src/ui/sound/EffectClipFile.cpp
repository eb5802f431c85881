#include "ui/sound/EffectClipFile.h"

#include <cstdint>

namespace omok {

namespace {

constexpr std::uint32_t kBytesPerFrame = kSoundChannels * 2;

void put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::uint32_t get(const std::string& in, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return value;
}

// The header of a clip of `dataBytes` bytes of samples.
std::string header(std::uint32_t dataBytes) {
  std::string h = "RIFF";
  put(h, 36 + dataBytes, 4);
  h += "WAVEfmt ";
  put(h, 16, 4);
  put(h, 1, 2);  // integer samples
  put(h, kSoundChannels, 2);
  put(h, kSoundRate, 4);
  put(h, kSoundRate * kBytesPerFrame, 4);
  put(h, kBytesPerFrame, 2);
  put(h, 16, 2);
  h += "data";
  put(h, dataBytes, 4);
  return h;
}

}  // namespace

std::string clipFileName(const std::string& midiFile) {
  const std::size_t dot = midiFile.rfind('.');
  return (dot == std::string::npos ? midiFile : midiFile.substr(0, dot)) + ".wav";
}

std::string clipFileBytes(const EffectClip& clip) {
  std::string out = header(static_cast<std::uint32_t>(clip.size() * 2));
  out.reserve(kClipHeaderBytes + clip.size() * 2);
  for (const std::int16_t s : clip) put(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

std::optional<EffectClip> clipFromBytes(const std::string& bytes, std::string& why) {
  if (bytes.size() < kClipHeaderBytes || bytes.size() > kMaxClipBytes) {
    why = "no clip of an effect: " + std::to_string(bytes.size()) + " bytes";
    return std::nullopt;
  }
  const std::uint32_t data = static_cast<std::uint32_t>(bytes.size() - kClipHeaderBytes);
  // Only the one layout the build writes: the same rate and channels as the output, whole frames.
  if (bytes.compare(0, kClipHeaderBytes, header(data)) != 0 || data % kBytesPerFrame != 0 || data == 0) {
    why = "not 16-bit stereo samples at " + std::to_string(kSoundRate) + " Hz as the build writes them";
    return std::nullopt;
  }
  EffectClip clip(data / 2);
  for (std::size_t i = 0; i < clip.size(); ++i)
    clip[i] = static_cast<std::int16_t>(get(bytes, kClipHeaderBytes + 2 * i, 2));
  return clip;
}

}  // namespace omok
