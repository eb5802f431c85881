#pragma once

#include <string>
#include <string_view>

#include "Score.h"
#include "SourceError.h"

namespace omok::music {

using source::SourceError;

// Reads a note list (the format is described in assets/README.md). Throws SourceError naming
// `file` and the line of the first fault.
Score parseNoteList(std::string_view text, const std::string& file);

}  // namespace omok::music
