#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "ui/sound/EffectMix.h"

namespace omok {

// An effect's clip as the build renders it, beside its notes: a WAVE file of 16-bit stereo
// samples at the output's rate, its 44-byte header and nothing else, so that any sound tool
// plays it and the game reads it with no library.
constexpr std::size_t kClipHeaderBytes = 44;
// An effect is cut well before this.
constexpr std::size_t kMaxClipBytes = kClipHeaderBytes + 3 * kSoundRate * kSoundChannels * 2;

// The clip file of the effect whose notes are `midiFile` (its name ending in ".wav" for ".mid").
std::string clipFileName(const std::string& midiFile);
// The file's bytes for `clip`.
std::string clipFileBytes(const EffectClip& clip);
// The clip in `bytes`; nothing, with why, when they are not a clip as written above.
std::optional<EffectClip> clipFromBytes(const std::string& bytes, std::string& why);

}  // namespace omok
