#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace omok {

// A whole soundfont file (RIFF sfbk) with only the samples its instruments play: the others'
// headers and data gone, the instruments' sample numbers and the stereo links renumbered.
// Nothing when the file is laid out other than INFO, sdta, pdta, or refers to a sample it lacks.
std::optional<std::string> keepPlayedSamples(std::string_view soundfont);

}  // namespace omok
