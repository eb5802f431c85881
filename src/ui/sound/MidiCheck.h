#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace omok {

// What keeps the bytes `midi` from being played as a piece, in words for the player (such as
// "its track 2 is cut short"); nothing when they are a Standard MIDI File the synthesiser's
// player reads to its end and that has notes to play.
std::optional<std::string> midiProblem(std::string_view midi);

}  // namespace omok
