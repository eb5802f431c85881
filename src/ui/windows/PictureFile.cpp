/*
 * Compares what a bitmap's or icon's headers promise with the number of bytes at hand, without
 * decoding a pixel. The leading bytes choose the check: a bitmap is held to its declared file size
 * and the extent of its pixels, an icon or cursor to its directory entries. The little-endian
 * readers check no bounds, so lengths are tested before they are called.
 */
#include "ui/windows/PictureFile.h"

#include <cstdint>
#include <cstdlib>

namespace omok {

namespace {

// The unsigned casts keep a byte above 0x7F from sign-extending where char is signed; bytes 34 12
// give 0x1234.
std::uint32_t le16(std::string_view b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1]))
                                                << 8;
}
std::uint32_t le32(std::string_view b, std::size_t at) {
  return le16(b, at) | le16(b, at + 2) << 16;
}
std::int64_t signed32(std::string_view b, std::size_t at) {
  return static_cast<std::int32_t>(le32(b, at));
}

constexpr std::uint32_t kUncompressed = 0, kBitFields = 3;

// The bytes a bitmap's uncompressed pixels take after `headerAt`; 0 when it does not say.
std::uint64_t pixelBytes(std::string_view b, std::size_t headerAt) {
  if (b.size() < headerAt + 4) return 0;
  const std::uint32_t headerSize = le32(b, headerAt);
  std::int64_t width = 0, height = 0;
  std::uint32_t bits = 0, compression = kUncompressed;
  if (headerSize == 12 && b.size() >= headerAt + 12) {
    width = le16(b, headerAt + 4), height = le16(b, headerAt + 6), bits = le16(b, headerAt + 10);
  } else if (headerSize >= 40 && b.size() >= headerAt + 20) {
    width = signed32(b, headerAt + 4), height = signed32(b, headerAt + 8);
    bits = le16(b, headerAt + 14), compression = le32(b, headerAt + 16);
  } else {
    return 0;
  }
  if (compression != kUncompressed && compression != kBitFields) return 0;
  // Rows are padded to whole 32-bit words: 3 pixels of 24 bits make 72 bits, so 12 bytes. Height
  // is negative for top-down bitmaps.
  const std::uint64_t stride = (static_cast<std::uint64_t>(std::llabs(width)) * bits + 31) / 32 * 4;
  return stride * static_cast<std::uint64_t>(std::llabs(height));
}

bool bitmapCut(std::string_view b) {
  if (b.size() < 14) return true;
  const std::uint32_t declared = le32(b, 2), pixelsAt = le32(b, 10);
  if (declared > b.size()) return true;
  const std::uint64_t pixels = pixelBytes(b, 14);
  // Zero means the pixel size is unknown, as with compressed data; the declared file size alone
  // has then decided.
  return pixels != 0 && pixelsAt + pixels > b.size();
}

// Icons and cursors: a directory of images, each a size and an offset in the file.
bool iconCut(std::string_view b) {
  const std::uint32_t count = le16(b, 4);
  // Must precede the loop, which reads each entry to its last byte: two images need 6 + 32 = 38
  // bytes.
  if (b.size() < 6 + 16ull * count) return true;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
    if (static_cast<std::uint64_t>(le32(b, entry + 12)) + le32(b, entry + 8) > b.size()) return true;
  }
  return false;
}

}  // namespace

bool shorterThanDeclared(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return bitmapCut(bytes);
  const bool iconOrCursor =
      bytes.size() >= 6 && le16(bytes, 0) == 0 && (le16(bytes, 2) == 1 || le16(bytes, 2) == 2);
  return iconOrCursor && iconCut(bytes);
}

}  // namespace omok
