#pragma once

#include <optional>
#include <ostream>
#include <string_view>

namespace omok {

// The few options the game answers before it needs a display: --help and --version print and
// end with 0; anything else is refused with one line on `err` and 2. nullopt: start the game.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::string_view version,
                                     std::ostream& out, std::ostream& err);

}  // namespace omok
