#pragma once

#include <cstdint>
#include <vector>

#include "Image.h"

namespace omok::art {

// A Windows icon file holding the one picture as a 32-bit BGRA bitmap with its AND mask.
// The picture must be 1 to 256 pixels on each side.
std::vector<std::uint8_t> encodeIco(const Image& image);

}  // namespace omok::art
