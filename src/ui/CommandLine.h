#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace omok {

// How the game was asked to run.
struct GameOptions {
  std::string recordFile;  // empty: no record
  bool music = true;
};

// The options the game answers before it needs a display: --help and --version print and end
// with 0; anything it does not know is refused with one line on `err` and 2. nullopt: start the
// game with `options` filled in.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::string_view version,
                                     std::ostream& out, std::ostream& err, GameOptions& options);

}  // namespace omok
