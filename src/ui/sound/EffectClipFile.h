#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "ui/sound/EffectMix.h"
#include "ui/sound/SoundStream.h"

namespace omok {

// An effect's clip as the build renders it, beside its notes, packed without loss: its 16-bit
// stereo samples at the output's rate, each channel told by how far it strays from the line
// through its two samples before, in Rice codes a block at a time (two fifths of the samples'
// own size for our effects), read with no library.
constexpr std::size_t kClipHeaderBytes = 8;
// An effect is cut well before this many frames.
constexpr std::size_t kMaxClipFrames = 3 * kSoundRate;
// No clip file of an effect is larger than its samples would be unpacked.
constexpr std::size_t kMaxClipBytes = kClipHeaderBytes + kMaxClipFrames * kSoundChannels * 2;

// The clip file of the effect whose notes are `midiFile` (its name ending in ".fxc" for ".mid").
std::string clipFileName(const std::string& midiFile);
// The file's bytes for `clip` (whole frames, at most kMaxClipFrames).
std::string clipFileBytes(const EffectClip& clip);
// The clip in `bytes`; nothing, with why, when they are not a clip as written above.
std::optional<EffectClip> clipFromBytes(const std::string& bytes, std::string& why);

}  // namespace omok
