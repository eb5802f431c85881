#pragma once

#include <cstdint>
#include <vector>

#include "Score.h"

namespace omok::music {

// A Standard MIDI File, format 1: a tempo track, then one track per instrument. Every track
// ends at the score's length, so a looping player starts again on the next bar.
std::vector<std::uint8_t> encodeMidi(const Score& score);

}  // namespace omok::music
