#include "host/Types.h"

#include <array>

namespace omok {

Color consoleColor(int n) {
  static constexpr std::array<Color, 16> kPalette{{{0, 0, 0},
                                                   {0, 0, 128},
                                                   {0, 128, 0},
                                                   {0, 128, 128},
                                                   {128, 0, 0},
                                                   {128, 0, 128},
                                                   {128, 128, 0},
                                                   {192, 192, 192},
                                                   {128, 128, 128},
                                                   {0, 0, 255},
                                                   {0, 255, 0},
                                                   {0, 255, 255},
                                                   {255, 0, 0},
                                                   {255, 0, 255},
                                                   {255, 255, 0},
                                                   {255, 255, 255}}};
  return kPalette.at(static_cast<std::size_t>(n & 15));
}

}  // namespace omok
