#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace omok::art {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// A straight (not premultiplied) RGBA picture, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
  Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// One output file: its name in the asset folder and its pixels.
struct Picture {
  std::string name;
  Image image;
};

}  // namespace omok::art
