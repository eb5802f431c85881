#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace omok::sim {

// How long a Standard MIDI File plays before a looping player starts it again: up to the last
// end-of-track, through the tempo map. Nothing for a file that is not a readable MIDI file.
std::optional<std::int64_t> midiDurationMs(std::string_view bytes);

}  // namespace omok::sim
