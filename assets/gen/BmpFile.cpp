/*
 * Writes the two headers and then the pixel rows through Bytes, in file order.
 */
#include "BmpFile.h"

#include <stdexcept>

#include "Bytes.h"

namespace omok::art {

std::vector<std::uint8_t> encodeBmp(const Image& image) {
  const int w = image.width, h = image.height;
  if (w < 1 || h < 1) throw std::invalid_argument("a bitmap has at least one pixel");
  // Each row is padded to a multiple of 4 bytes: 5 pixels take 15 bytes, so the stride is 16.
  const std::uint32_t stride = (w * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = stride * h;

  Bytes out;
  // BITMAPFILEHEADER
  out.u8('B');
  out.u8('M');
  out.u32(14 + 40 + pixelBytes);
  out.u32(0);
  out.u32(14 + 40);
  // BITMAPINFOHEADER, rows bottom-up
  out.u32(40);
  out.u32(w);
  out.u32(h);
  out.u16(1);
  out.u16(24);
  out.u32(0);  // BI_RGB
  out.u32(pixelBytes);
  out.u32(2835);  // 72 dpi
  out.u32(2835);
  out.u32(0);
  out.u32(0);

  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const Rgba& p = image.at(x, y);
      // Laying on black scales each channel by alpha, rounding down: 200 at alpha 128 gives 100.
      out.u8(p.b * p.a / 255);
      out.u8(p.g * p.a / 255);
      out.u8(p.r * p.a / 255);
    }
    out.pad(stride - w * 3);
  }
  return out.take();
}

}  // namespace omok::art
