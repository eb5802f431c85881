/*
 * Puts the game screen into states with a stage or move count at the limits of int, takes one step
 * of play and checks the number left behind. Each row supplies the crafting, the step and the
 * check as functions, and a single parameterized test runs them in that order on a fresh game.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "opponent_boards.h"
#include "support/GameScreenTest.h"

namespace omok {
namespace {

// One step beyond either limit is signed overflow, which is undefined behaviour in C++, so the
// code must test before it adds or subtracts.
constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

// A state of the game screen that play never reaches, then a step of play: the step neither
// overflows nor indexes outside a table, and leaves the state the check names.
struct CraftedCase {
  // Becomes part of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  std::function<void(GameScreen&)> craft;
  std::function<void(GameScreen&)> step;
  std::function<void(const GameScreen&)> check;
};

// The base is already a fixture, so the parameter comes in through WithParamInterface instead of
// TestWithParam.
class GameCraftedTest : public testing::GameScreenTest, public ::testing::WithParamInterface<CraftedCase> {};

TEST_P(GameCraftedTest, PlayGoesOnWithoutOverflowing) {
  const CraftedCase& c = GetParam();
  ASSERT_NE(game, nullptr);
  c.craft(*game);
  host.randoms = {0.35};  // the computer's gauge draw
  c.step(*game);
  c.check(*game);
}

// An open three with h9 as the last move gives the computer something to answer. lineFound must be
// 0, or computerTurn returns without a move and the count is never touched.
void computerAnswers(GameScreen& g) {
  g.replaceBoard(testing::boardOf("X g9 h9 i9"));
  g.lastMoveRow = 7, g.lastMoveColumn = 9;
  g.lineFound = 0;
  g.computerTurn();
}

void loses(GameScreen& g) {
  g.winnerCode = kComputer;
  g.endStage();
}

INSTANTIATE_TEST_SUITE_P(
    States, GameCraftedTest,
    ::testing::Values(CraftedCase{"ComputerMoveCountAtTheLargest",
                                  [](GameScreen& g) { g.computerMoveCount = kMost; }, computerAnswers,
                                  [](const GameScreen& g) { EXPECT_EQ(g.computerMoveCount, kMost); }},
                      CraftedCase{"LossAtTheLeastStage", [](GameScreen& g) { g.stage = kLeast; }, loses,
                                  [](const GameScreen& g) { EXPECT_EQ(g.stage, kLeast + 1); }},
                      CraftedCase{"RetryAtTheLeastStage", [](GameScreen& g) { g.stage = kLeast; },
                                  [](GameScreen& g) { g.menu("다시"); },
                                  [](const GameScreen& g) { EXPECT_EQ(g.stage, 1); }},
                      CraftedCase{"SetUpAtTheLargestStage", [](GameScreen& g) { g.stage = kMost; },
                                  [](GameScreen& g) { g.setUpStage(); },
                                  [](const GameScreen& g) { EXPECT_EQ(g.stage, 4); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace omok
