#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "host/Settings.h"

namespace omok {

// The options the game answers before it needs a display, in any order: --help and --version
// print and end with 0; anything it does not know is refused with one line on `err` and 2, and
// so is any argument after `--`, which ends the options. Qt's standard options (-platform NAME
// ...) are left for Qt. nullopt: start the game with the options it was given (the record file,
// music) filled into `settings`.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::string_view version,
                                     std::ostream& out, std::ostream& err, Settings& settings);

}  // namespace omok
