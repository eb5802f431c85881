/*
 * Checks, case by case, where windowFrame() puts a window's outer frame: around its client area if
 * it has a place, else centred, and in both cases kept on the desktop.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "host/WindowPlace.h"

namespace omok {
namespace {

struct PlaceCase {
  const char* what;
  DesktopArea client;
  bool placed;
  int frameWidth, frameHeight;
  DesktopArea want;
};

// A 1024 by 768 desktop whose panel takes the top 24 rows.
constexpr DesktopArea kDesktop{0, 24, 1024, 744};

// The frame's extra size is split evenly: 402 by 330 around 400 by 300 at 100,100 starts at 99,85.
// Past the bottom right, left is held to 1024 - 402 = 622 and top to 24 + 744 - 320 = 448.
const PlaceCase kPlaceCases[] = {
    {"centred on its client area", {100, 100, 400, 300}, true, 402, 330, {99, 85, 402, 330}},
    {"at the top left: moved down and right onto the desktop",
     {0, 0, 633, 496},
     true,
     635,
     516,
     {0, 24, 635, 516}},
    {"past the bottom right: moved back", {900, 700, 400, 300}, true, 402, 320, {622, 448, 402, 320}},
    {"no place: centred on the desktop", {0, 0, 633, 496}, false, 635, 516, {194, 138, 635, 516}},
    {"no place, wherever its left and top say", {700, 500, 100, 100}, false, 100, 100, {462, 346, 100, 100}},
    {"larger than the desktop: its title bar stays on it",
     {-50, -50, 1200, 900},
     true,
     1202,
     930,
     {0, 24, 1202, 930}},
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.what;
}

}  // namespace

// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup in
// the namespace of DesktopArea.
void PrintTo(const DesktopArea& a, std::ostream* os) {
  *os << a.width << "x" << a.height << " at " << a.left << "," << a.top;
}

namespace {

class WindowPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlaceTest, AWindowOpensWhollyOnTheDesktop) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(windowFrame(c.client, c.placed, c.frameWidth, c.frameHeight, kDesktop), c.want) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Frames, WindowPlaceTest, ::testing::ValuesIn(kPlaceCases));

}  // namespace
}  // namespace omok
