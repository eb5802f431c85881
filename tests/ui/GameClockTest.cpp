#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ui/clock/GameClock.h"

namespace omok {
namespace {

void sleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Game time stands still inside a handler and goes on from there afterwards: the time spent
// standing still is not counted.
TEST(GameClock, StandsStillWhereToldAndGoesOnFromThere) {
  GameClock clock;
  sleepMs(20);
  const std::int64_t before = clock.ms();
  EXPECT_GE(before, 20);
  clock.standStill(before - 5);  // an event placed before a tick already due
  sleepMs(300);
  EXPECT_EQ(clock.ms(), before - 5);
  clock.resume();
  const std::int64_t after = clock.ms();
  EXPECT_GE(after, before - 5);
  EXPECT_LT(after, before + 200) << "the still time was counted";
  sleepMs(20);
  EXPECT_GE(clock.ms(), after + 20);
  clock.resume();  // not standing still: nothing changes
  EXPECT_GE(clock.ms(), after + 20);
}

}  // namespace
}  // namespace omok
