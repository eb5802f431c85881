#include <gtest/gtest.h>

#include <QImage>
#include <string_view>

#include "PngFile.h"

namespace omok::art {
namespace {

std::span<const std::uint8_t> bytesOf(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(PngChecksums, MatchTheirPublishedCheckValues) {
  EXPECT_EQ(crc32(bytesOf("123456789")), 0xcbf43926u);
  EXPECT_EQ(crc32(bytesOf("")), 0u);
  EXPECT_EQ(crc32(bytesOf("IEND")), 0xae426082u);  // the fixed CRC of every PNG's last chunk
}

// Every pixel different, alpha included, so that rows pick different filters; one pixel, square
// and tall odd sizes.
TEST(PngFile, DecodesToTheSamePixels) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{16, 16}, std::pair{256, 256}, std::pair{97, 301}}) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        image.at(x, y) = {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 3),
                          static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - (x + y) % 256)};
    const std::vector<std::uint8_t> png = encodePng(image);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(png.data(), static_cast<int>(png.size()), "PNG")) << w << "x" << h;
    ASSERT_EQ(decoded.size(), QSize(w, h));
    decoded = decoded.convertToFormat(QImage::Format_RGBA8888);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Rgba& p = image.at(x, y);
        const uchar* q = decoded.constScanLine(y) + 4 * x;
        wrong += q[0] != p.r || q[1] != p.g || q[2] != p.b || q[3] != p.a;
      }
    EXPECT_EQ(wrong, 0) << w << "x" << h;
  }
}

// A picture of one colour and one of smooth shading, as the icons' wood is, pack far below
// their 4 bytes a pixel; the shading also reads back exactly.
TEST(PngFile, CompressesPlainAndShadedPictures) {
  Image plain(256, 256), shaded(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      plain.at(x, y) = {222, 184, 120, 255};
      shaded.at(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                         static_cast<std::uint8_t>((x + y) / 2), 255};
    }
  const std::vector<std::uint8_t> plainPng = encodePng(plain), shadedPng = encodePng(shaded);
  EXPECT_LT(plainPng.size(), 1000u);
  EXPECT_LT(shadedPng.size(), 256u * 256u * 4u / 20u);
  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(shadedPng.data(), static_cast<int>(shadedPng.size()), "PNG"));
  decoded = decoded.convertToFormat(QImage::Format_RGBA8888);
  EXPECT_EQ(decoded.pixelColor(200, 100), QColor(200, 100, 150));
  EXPECT_EQ(decoded.pixelColor(0, 255), QColor(0, 255, 127));
}

TEST(PngFile, RefusesAnEmptyPicture) {
  EXPECT_THROW(encodePng(Image(0, 5)), std::runtime_error);
}

}  // namespace
}  // namespace omok::art
