#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Image.h"

namespace omok::art {

// A PNG file of the picture as 8-bit RGBA, each row filtered, the whole deflated by zlib.
std::vector<std::uint8_t> encodePng(const Image& image);

// The checksum of PNG chunks, exposed for the tests.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}  // namespace omok::art
