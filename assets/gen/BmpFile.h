#pragma once

#include <cstdint>
#include <vector>

#include "Image.h"

namespace omok::art {

// An uncompressed 24-bit Windows bitmap; partly transparent pixels are laid on black.
std::vector<std::uint8_t> encodeBmp(const Image& image);

}  // namespace omok::art
