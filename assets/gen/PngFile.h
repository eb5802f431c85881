#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Image.h"

namespace omok::art {

// A PNG file of the picture as 8-bit RGBA, its pixels in stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> encodePng(const Image& image);

// The checksums PNG and zlib use, exposed for the tests.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

}  // namespace omok::art
