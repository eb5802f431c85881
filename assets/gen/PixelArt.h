#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Image.h"
#include "Palette.h"

namespace omok::art {

// Pixel-art sources: blocks of
//   picture NAME
//   <rows of palette symbols, one character per pixel, all rows the same length>
//   end
// with blank lines and '#' comments between blocks.
std::vector<Picture> parsePixelArt(std::string_view text, const std::string& fileName,
                                   const Palette& palette);

}  // namespace omok::art
