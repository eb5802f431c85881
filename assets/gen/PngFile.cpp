/*
 * Encodes an image as the bytes of a PNG held in memory; nothing goes to disk here. Pixels are
 * flattened into RGBA rows, each row is filtered against its neighbours and prefixed with its
 * filter number, and the result is deflated into one zlib stream that becomes the single IDAT
 * chunk between header and end. All three chunks go through one helper that appends length, type,
 * data and checksum.
 */
#include "PngFile.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace omok::art {

namespace {

// PNG and zlib are big-endian.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone while the checksum covers type and data, hence `start` is taken
// after the length has been written.
void chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32(std::span(out).subspan(start)));
}

// The filter of each row is the one whose bytes sum smallest as signed values, the usual
// guess at what deflate packs best.
std::vector<std::uint8_t> filteredRows(const std::vector<std::uint8_t>& raw, std::size_t rowBytes) {
  constexpr std::size_t kPixel = 4;
  const std::size_t rows = raw.size() / rowBytes;
  std::vector<std::uint8_t> out;
  out.reserve(rows * (rowBytes + 1));
  std::vector<std::uint8_t> zero(rowBytes, 0), best(rowBytes), trial(rowBytes);
  for (std::size_t y = 0; y < rows; ++y) {
    const std::uint8_t* row = raw.data() + y * rowBytes;
    // The first row has nothing above it and is predicted from a row of zeros, as the format
    // demands.
    const std::uint8_t* up = y > 0 ? raw.data() + (y - 1) * rowBytes : zero.data();
    std::uint8_t bestType = 0;
    std::uint64_t bestCost = UINT64_MAX;
    for (std::uint8_t type = 0; type < 5; ++type) {
      std::uint64_t cost = 0;
      for (std::size_t i = 0; i < rowBytes; ++i) {
        const int a = i >= kPixel ? row[i - kPixel] : 0, b = up[i], c = i >= kPixel ? up[i - kPixel] : 0;
        int predicted = 0;
        switch (type) {
          case 1: predicted = a; break;
          case 2: predicted = b; break;
          case 3: predicted = (a + b) / 2; break;
          case 4: {
            // Ties go to the left byte, then to the one above, the order that decoders use. With a
            // = 10, b = 20 and c = 15, p is 15, the distances are 5, 5 and 0, and c is predicted.
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            break;
          }
          default: break;
        }
        trial[i] = static_cast<std::uint8_t>(row[i] - predicted);
        cost += static_cast<std::uint64_t>(std::abs(static_cast<std::int8_t>(trial[i])));
      }
      if (cost < bestCost) {
        bestCost = cost;
        bestType = type;
        // Swapping keeps the winner without a copy; the stale bytes left in `trial` are all
        // overwritten by the next filter.
        best.swap(trial);
      }
    }
    out.push_back(bestType);
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& data) {
  // Worst-case room; compress2 replaces the size with the count it really wrote.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("zlib could not compress a picture");
  out.resize(size);
  return out;
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Inverting on entry undoes the final inversion of an earlier result, so passing the checksum of
  // a first part continues it over the next.
  crc = ~crc;
  for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xff] ^ (crc >> 8);
  return ~crc;
}

std::vector<std::uint8_t> encodePng(const Image& image) {
  // This also keeps the row length, by which filteredRows divides, from being zero.
  if (image.width < 1 || image.height < 1) throw std::runtime_error("a PNG needs at least one pixel");
  std::vector<std::uint8_t> header;
  put32(header, static_cast<std::uint32_t>(image.width));
  put32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace

  std::vector<std::uint8_t> raw;
  raw.reserve(image.pixels.size() * 4);
  for (const Rgba& p : image.pixels) raw.insert(raw.end(), {p.r, p.g, p.b, p.a});

  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", zlibStream(filteredRows(raw, 4 * static_cast<std::size_t>(image.width))));
  chunk(out, "IEND", {});
  return out;
}

}  // namespace omok::art
