/*
 * Checks where a message box of 200 × 100 is placed, given its owner window, the owner's client
 * area, the areas to keep visible and the desktop. Each table row is one parameterised run of
 * boxPlace(); a separate test covers the rectangle operations.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/BoxPlacement.h"

namespace omok {
namespace {

struct PlaceCase {
  const char* what;
  PixelRect owner, client;
  std::vector<PixelRect> keepClear;
  PixelRect desktop;
  int left, top;  // where a box of 200 × 100 goes
};

const PixelRect kDesk{0, 0, 1024, 768};
const PixelRect kOwner{100, 50, 642, 522}, kClient{101, 92, 640, 479};

// The expected numbers follow the rule step by step. Centring on the owner gives 321, 261. On the
// desktop's edge, 950 is pulled back to 1024 - 200 = 824. A bar from 250 to 370 leaves 158 above
// and 201 below, so the box is centred below it. With no room inside, it starts at the owner's
// right edge, 100 + 642 = 742. An empty desktop sets no limits.
const PlaceCase kPlaces[] = {
    {"centred on its owner", kOwner, kClient, {}, kDesk, 100 + (642 - 200) / 2, 50 + (522 - 100) / 2},
    {"nothing to keep clear of where it is centred", kOwner, kClient, {{101, 92, 50, 50}}, kDesk, 321, 261},
    {"kept on the desktop", {900, 700, 300, 200}, {900, 720, 300, 180}, {}, kDesk, 824, 668},
    {"clear of a bar across the middle: over the roomier part, below it",
     kOwner,
     kClient,
     {{101, 250, 640, 120}},
     kDesk,
     101 + (640 - 200) / 2,
     370 + (201 - 100) / 2},
    {"clear of a bar low across it: over the roomier part, above it",
     kOwner,
     kClient,
     {{101, 300, 640, 120}},
     kDesk,
     101 + (640 - 200) / 2,
     92 + (208 - 100) / 2},
    {"clear of a bar over the top and middle: below it",
     kOwner,
     kClient,
     {{101, 92, 640, 300}},
     kDesk,
     101 + (640 - 200) / 2,
     392 + (179 - 100) / 2},
    {"no room inside: beside the owner", kOwner, kClient, {{101, 92, 640, 479}}, kDesk, 742, 261},
    {"no desktop: anywhere", {-100, -50, 100, 50}, {-100, -50, 100, 50}, {}, {}, -150, -75},
};

class BoxPlacementTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(BoxPlacementTest, ABoxGoesWhereItHidesNothingItShouldNot) {
  const PlaceCase& c = GetParam();
  const PixelRect at = boxPlace(200, 100, c.owner, c.client, c.keepClear, c.desktop);
  EXPECT_EQ(at.left, c.left) << c.what;
  EXPECT_EQ(at.top, c.top) << c.what;
  EXPECT_EQ(at.width, 200);
  EXPECT_EQ(at.height, 100);
}

INSTANTIATE_TEST_SUITE_P(Places, BoxPlacementTest, ::testing::ValuesIn(kPlaces));

// Right and bottom edges are exclusive: a box ending at 10 does not meet one starting there. {1,
// 1, 10, 9} reaches 11 across, so it is not contained.
TEST(PixelRect, EdgesMeetWithoutOverlapping) {
  const PixelRect a{0, 0, 10, 10};
  EXPECT_FALSE(a.intersects({10, 0, 5, 5}));
  EXPECT_TRUE(a.intersects({9, 9, 5, 5}));
  EXPECT_FALSE(a.intersects({2, 2, 0, 5}));  // an empty one meets nothing
  EXPECT_TRUE(a.contains({0, 0, 10, 10}));
  EXPECT_FALSE(a.contains({1, 1, 10, 9}));
  EXPECT_EQ(a.united({}), a);
  EXPECT_EQ(a.united({20, 5, 5, 10}), (PixelRect{0, 0, 25, 15}));
}

}  // namespace
}  // namespace omok
