#pragma once

#include <string_view>

namespace omok {

// Whether a BMP, icon or cursor file is shorter than its header declares: the pixels of a cut
// bitmap, or an icon image lying past the end. Such a file draws as stripes of whatever follows;
// the game treats it as broken. Other formats, and headers too short to declare anything, are
// left to the decoder.
bool shorterThanDeclared(std::string_view bytes);

}  // namespace omok
