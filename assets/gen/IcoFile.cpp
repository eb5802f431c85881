#include "IcoFile.h"

#include <stdexcept>

#include "Bytes.h"

namespace omok::art {

std::vector<std::uint8_t> encodeIco(const Image& image) {
  const int w = image.width, h = image.height;
  if (w < 1 || h < 1 || w > 256 || h > 256) throw std::invalid_argument("an icon is 1 to 256 pixels a side");
  const std::uint32_t maskStride = (w + 31) / 32 * 4;  // 1 bit a pixel, rows padded to 32 bits
  const std::uint32_t imageBytes = 40 + w * h * 4 + maskStride * h;

  Bytes out;
  // ICONDIR, then its one ICONDIRENTRY (a side of 256 is written as 0).
  out.u16(0);
  out.u16(1);
  out.u16(1);
  out.u8(w & 0xff);
  out.u8(h & 0xff);
  out.u8(0);  // no colour table
  out.u8(0);
  out.u16(1);   // planes
  out.u16(32);  // bits per pixel
  out.u32(imageBytes);
  out.u32(6 + 16);

  // BITMAPINFOHEADER: the height counts the colour rows and the mask rows together.
  out.u32(40);
  out.u32(w);
  out.u32(2 * h);
  out.u16(1);
  out.u16(32);
  out.u32(0);  // BI_RGB
  out.u32(w * h * 4 + maskStride * h);
  out.pad(16);  // resolution and colour counts

  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      const Rgba& p = image.at(x, y);
      out.u8(p.b);
      out.u8(p.g);
      out.u8(p.r);
      out.u8(p.a);
    }
  // AND mask: 1 marks a fully transparent pixel, for readers that ignore the alpha channel.
  for (int y = h - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(maskStride, 0);
    for (int x = 0; x < w; ++x)
      if (image.at(x, y).a == 0) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    for (std::uint8_t b : row) out.u8(b);
  }
  return out.take();
}

}  // namespace omok::art
