#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "animation/CellAnimation.h"
#include "support/GameScreenTest.h"

namespace omok {
namespace {

using Tick = void (CellAnimation::*)(const Board&, const CellAnimation::ShowPicture&);

// One repaint: the cell's name and the picture it was given.
using Shown = std::vector<std::pair<std::string, std::string>>;

Cell at(const char* name) {
  return *parseCellName(name);
}

class CellAnimationTest : public ::testing::Test {
 protected:
  // The repaints of one tick, in the order they happened.
  Shown tick(Tick t) {
    Shown shown;
    (animation.*t)(board,
                   [&](Cell c, std::string_view picture) { shown.emplace_back(cellName(c), picture); });
    return shown;
  }
  void put(std::initializer_list<const char*> cells, CellCode code) {
    for (const char* c : cells) board.set(at(c), code);
  }

  Board board;
  CellAnimation animation;
};

struct ChaseKind {
  const char* name;
  CellCode code;
  CellCode other;  // the other side's pieces, which this chase must pass over
  Tick tick;
  bool (CellAnimation::*lit)() const;
  bool (CellAnimation::*otherLit)() const;
  bool (CellAnimation::*blink)(Cell) const;
  const char* plain;
  const char* litFrame;
};

const ChaseKind kChases[] = {
    {"player", kPlayer, kComputer, &CellAnimation::tickPlayerChase, &CellAnimation::playerBlinkLit,
     &CellAnimation::computerBlinkLit, &CellAnimation::playerBlink, "x.ico", "x2.ico"},
    {"computer", kComputer, kPlayer, &CellAnimation::tickComputerChase, &CellAnimation::computerBlinkLit,
     &CellAnimation::playerBlinkLit, &CellAnimation::computerBlink, "y.ico", "y2.ico"},
};

TEST_F(CellAnimationTest, ChaseLightsOnePieceAtATimeThenRestsOneTick) {
  for (const ChaseKind& kind : kChases) {
    SCOPED_TRACE(kind.name);
    board = Board();
    animation = CellAnimation();
    // Pieces of every other kind lie between them and must stay untouched.
    put({"c2", "a5", "m5"}, kind.code);
    put({"d2", "b5"}, kind.other);
    put({"a3"}, kNeutral);
    put({"h5"}, kVortex);

    const std::string p = kind.plain, l = kind.litFrame;
    const struct {
      Shown shown;
      bool litAfter;
    } ticks[] = {
        {{{"c2", l}}, true},  {{{"c2", p}, {"a5", l}}, true}, {{{"a5", p}, {"m5", l}}, true},
        {{{"m5", p}}, false},  // the last one goes plain and nothing lights
        {{{"c2", l}}, true},  {{{"c2", p}, {"a5", l}}, true},
    };
    for (std::size_t i = 0; i < std::size(ticks); ++i) {
      EXPECT_EQ(tick(kind.tick), ticks[i].shown) << "tick " << i + 1;
      EXPECT_EQ((animation.*kind.lit)(), ticks[i].litAfter) << "tick " << i + 1;
      EXPECT_FALSE((animation.*kind.otherLit)()) << "tick " << i + 1;
    }
  }
}

TEST_F(CellAnimationTest, ChaseRunsDownEachColumnBeforeTheNext) {
  for (const ChaseKind& kind : kChases) {
    SCOPED_TRACE(kind.name);
    board = Board();
    animation = CellAnimation();
    // Column 0 from the top, then column 1: c0, m0, a1.
    put({"a1", "m0", "c0"}, kind.code);
    std::vector<std::string> litOrder;
    for (int i = 0; i < 3; ++i) {
      for (const auto& [cell, picture] : tick(kind.tick))
        if (picture == kind.litFrame) litOrder.push_back(cell);
    }
    EXPECT_EQ(litOrder, (std::vector<std::string>{"c0", "m0", "a1"}));
  }
}

TEST_F(CellAnimationTest, LonePieceAlternatesEveryTick) {
  for (const ChaseKind& kind : kChases) {
    SCOPED_TRACE(kind.name);
    board = Board();
    animation = CellAnimation();
    put({"g6"}, kind.code);
    for (int i = 0; i < 4; ++i) {
      const bool lights = i % 2 == 0;
      EXPECT_EQ(tick(kind.tick), (Shown{{"g6", lights ? kind.litFrame : kind.plain}})) << i;
      EXPECT_EQ((animation.*kind.lit)(), lights) << i;
    }
  }
}

TEST_F(CellAnimationTest, ChaseWithoutPiecesRepaintsNothing) {
  put({"a0", "m12"}, kEmpty);
  put({"b1"}, kNeutral);
  put({"c2"}, kVortex);
  for (const ChaseKind& kind : kChases) {
    SCOPED_TRACE(kind.name);
    EXPECT_TRUE(tick(kind.tick).empty());
    EXPECT_FALSE((animation.*kind.lit)());
  }
}

// The lit piece stops being of its kind: the flag stays set and no piece of that kind is lit,
// so the chase stands still until a piece of that kind comes back to the same cell.
TEST_F(CellAnimationTest, ChaseStandsStillWhenTheLitPieceLeavesUntilItComesBack) {
  for (const ChaseKind& kind : kChases) {
    SCOPED_TRACE(kind.name);
    board = Board();
    animation = CellAnimation();
    put({"g6", "g8"}, kind.code);
    ASSERT_EQ(tick(kind.tick), (Shown{{"g6", kind.litFrame}}));

    board.set(at("g6"), kNeutral);
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(tick(kind.tick).empty()) << i;
      EXPECT_TRUE((animation.*kind.lit)()) << i;
    }
    EXPECT_TRUE((animation.*kind.blink)(at("g6")));
    EXPECT_FALSE((animation.*kind.blink)(at("g8")));

    // The same cell gets a piece of that kind again: it goes plain and, in the same tick, the
    // flag it cleared lets the next piece light.
    board.set(at("g6"), kind.code);
    EXPECT_EQ(tick(kind.tick), (Shown{{"g6", kind.plain}, {"g8", kind.litFrame}}));
  }
}

TEST_F(CellAnimationTest, ClearingTheBlinkRestartsAStuckChaseFromTheFirstPiece) {
  for (const ChaseKind& kind : kChases) {
    SCOPED_TRACE(kind.name);
    board = Board();
    animation = CellAnimation();
    put({"b3", "k9"}, kind.code);
    tick(kind.tick);
    tick(kind.tick);  // k9 lit
    board.set(at("k9"), kEmpty);
    EXPECT_TRUE(tick(kind.tick).empty());

    animation.clearBlink();
    EXPECT_FALSE((animation.*kind.lit)());
    EXPECT_EQ(tick(kind.tick), (Shown{{"b3", kind.litFrame}}));
  }
}

TEST_F(CellAnimationTest, ThePlayerAndComputerChasesKeepApart) {
  put({"a0", "c0"}, kPlayer);
  put({"b0"}, kComputer);
  EXPECT_EQ(tick(&CellAnimation::tickPlayerChase), (Shown{{"a0", "x2.ico"}}));
  EXPECT_EQ(tick(&CellAnimation::tickComputerChase), (Shown{{"b0", "y2.ico"}}));
  // The computer's lit piece does not hold back the player's chase, nor the other way round.
  EXPECT_EQ(tick(&CellAnimation::tickPlayerChase), (Shown{{"a0", "x.ico"}, {"c0", "x2.ico"}}));
  EXPECT_EQ(tick(&CellAnimation::tickComputerChase), (Shown{{"b0", "y.ico"}}));
}

struct CycleKind {
  const char* name;
  CellCode code;
  Tick tick;
  int (CellAnimation::*phase)(Cell) const;
  const char* frames[9];  // shown at phases 0 to 8
};

const CycleKind kCycles[] = {
    {"neutral",
     kNeutral,
     &CellAnimation::tickNeutralCycle,
     &CellAnimation::neutralPhase,
     {"z.ico", "z-2.ico", "z-2.ico", "z.ico", "2z.ico", "3z.ico", "4z.ico", "5z.ico", "5z.ico"}},
    {"vortex",
     kVortex,
     &CellAnimation::tickVortexCycle,
     &CellAnimation::vortexPhase,
     {"xx.ico", "xx.ico", "xx2.ico", "xx3.ico", "xx4.ico", "xx5.ico", "xx6.ico", "xx5.ico", "xx6.ico"}},
};

TEST_F(CellAnimationTest, CycleShowsItsNineFramesAndWrapsAround) {
  for (const CycleKind& kind : kCycles) {
    SCOPED_TRACE(kind.name);
    board = Board();
    animation = CellAnimation();
    put({"e5"}, kind.code);
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(tick(kind.tick), (Shown{{"e5", kind.frames[i % 9]}})) << "tick " << i + 1;
      EXPECT_EQ((animation.*kind.phase)(at("e5")), (i + 1) % 9) << "tick " << i + 1;
    }
  }
}

TEST_F(CellAnimationTest, CycleVisitsCellsColumnByColumnAndOnlyItsOwnCode) {
  for (const CycleKind& kind : kCycles) {
    SCOPED_TRACE(kind.name);
    board = Board();
    animation = CellAnimation();
    put({"a1", "m0", "c0"}, kind.code);
    put({"b0"}, kPlayer);
    put({"d0"}, kComputer);
    put({"e0"}, kind.code == kNeutral ? kVortex : kNeutral);
    const std::string f = kind.frames[0];
    EXPECT_EQ(tick(kind.tick), (Shown{{"c0", f}, {"m0", f}, {"a1", f}}));
    EXPECT_EQ((animation.*kind.phase)(at("e0")), 0);
    EXPECT_EQ((animation.*kind.phase)(at("b0")), 0);
  }
}

// The phase belongs to the cell: a cell that loses its code keeps its phase, and a piece of that
// kind put there later carries on from it.
TEST_F(CellAnimationTest, CycleResumesAtTheCellsStoredPhase) {
  for (const CycleKind& kind : kCycles) {
    SCOPED_TRACE(kind.name);
    board = Board();
    animation = CellAnimation();
    put({"f3", "j10"}, kind.code);
    for (int i = 0; i < 4; ++i) tick(kind.tick);

    board.set(at("f3"), kComputer);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tick(kind.tick), (Shown{{"j10", kind.frames[(4 + i) % 9]}}));
    EXPECT_EQ((animation.*kind.phase)(at("f3")), 4);

    board.set(at("f3"), kind.code);
    EXPECT_EQ(tick(kind.tick), (Shown{{"f3", kind.frames[4]}, {"j10", kind.frames[7]}}));
    EXPECT_EQ((animation.*kind.phase)(at("f3")), 5);
    EXPECT_EQ((animation.*kind.phase)(at("j10")), 8);
  }
}

TEST_F(CellAnimationTest, CyclesKeepSeparatePhasesAndSurviveClearingTheBlink) {
  put({"g6"}, kNeutral);
  for (int i = 0; i < 3; ++i) tick(&CellAnimation::tickNeutralCycle);
  animation.clearBlink();
  EXPECT_EQ(animation.neutralPhase(at("g6")), 3);

  // The same cell as a vortex starts from its own vortex phase, not the neutral one.
  board.set(at("g6"), kVortex);
  EXPECT_EQ(tick(&CellAnimation::tickVortexCycle), (Shown{{"g6", "xx.ico"}}));
  EXPECT_EQ(animation.neutralPhase(at("g6")), 3);
  EXPECT_EQ(animation.vortexPhase(at("g6")), 1);
}

// The game screen's four animation timers and the gauge flash of the first one.
class GameAnimationTest : public testing::GameScreenTest {
 protected:
  void tick(const char* name) {
    for (Timer* t : game->timers())
      if (t->name() == name) return t->tick();
    FAIL() << "no timer " << name;
  }
  // Picture names match without regard to case; the layouts write "x.ICO".
  std::string picture(const char* cell) const {
    std::string name = game->cellControl(at(cell)).picture;
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name;
  }
};

TEST_F(GameAnimationTest, FourAnimationTimersTickEvery400Milliseconds) {
  ASSERT_NE(game, nullptr);
  for (const char* name : {"Timer1", "Timer2", "Timer3", "Timer4"}) {
    const Timer* t = game->findTimer(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->interval(), 400) << name;
    EXPECT_TRUE(t->enabled()) << name;
  }
}

TEST_F(GameAnimationTest, EachTimerAnimatesItsOwnKindOnTheFirstStage) {
  // Stage 1: player pieces g6, g7, h7; computer piece g8; vortex h6.
  tick("Timer1");
  EXPECT_EQ(picture("g6"), "x2.ico");
  EXPECT_EQ(picture("g8"), "y.ico");
  EXPECT_EQ(picture("h6"), "xx.ico");
  tick("Timer2");
  EXPECT_EQ(picture("g8"), "y2.ico");
  tick("Timer4");
  tick("Timer4");
  tick("Timer4");
  EXPECT_EQ(picture("h6"), "xx2.ico");
  EXPECT_EQ(game->animation.vortexPhase(at("h6")), 3);
  tick("Timer1");
  EXPECT_EQ(picture("g6"), "x.ico");
  EXPECT_EQ(picture("g7"), "x2.ico");

  // A new stage set-up restarts the chases but not the vortex's phase.
  game->stage = 0;
  game->setUpStage();
  EXPECT_FALSE(game->animation.playerBlinkLit());
  EXPECT_FALSE(game->animation.computerBlinkLit());
  tick("Timer1");
  EXPECT_EQ(picture("g6"), "x2.ico");
  EXPECT_EQ(picture("g7"), "x.ico");
  tick("Timer4");
  EXPECT_EQ(picture("h6"), "xx3.ico");
}

TEST_F(GameAnimationTest, FullGaugeFlashesARandomColourOfTheFirstFifteen) {
  const struct {
    double r;
    Color color;
  } cases[] = {
      {0.0, {0, 0, 0}},   {0.07, {0, 0, 128}},  {0.5, {192, 192, 192}},
      {0.6, {0, 0, 255}}, {0.9, {255, 0, 255}}, {0.9999, {255, 255, 0}},
  };
  game->specialGauge = 100;
  for (const auto& c : cases) {
    host.randoms = {c.r};
    tick("Timer1");
    EXPECT_TRUE(host.randoms.empty()) << c.r;
    EXPECT_EQ(game->gaugeBar().background, c.color) << c.r;
  }
}

TEST_F(GameAnimationTest, GaugeBelowFullDrawsNothingAndKeepsTheLastColour) {
  const Color pink{255, 192, 192};
  EXPECT_EQ(game->gaugeBar().background, pink);
  for (double gauge : {0.0, 50.0, 99.0, 99.99}) {
    game->specialGauge = gauge;
    host.randoms = {0.0};
    tick("Timer1");
    EXPECT_EQ(host.randoms.size(), 1u) << gauge;
    EXPECT_EQ(game->gaugeBar().background, pink) << gauge;
  }

  game->specialGauge = 100;
  host.randoms = {0.6};
  tick("Timer1");
  ASSERT_EQ(game->gaugeBar().background, (Color{0, 0, 255}));
  game->specialGauge = 40;
  host.randoms = {0.0};
  tick("Timer1");
  EXPECT_EQ(game->gaugeBar().background, (Color{0, 0, 255}));
}

TEST_F(GameAnimationTest, OnlyTheFirstTimerFlashesAndItDoesSoWithoutPlayerPieces) {
  game->replaceBoard(Board());
  game->specialGauge = 100;
  host.randoms = {0.0, 0.0, 0.0};
  tick("Timer2");
  tick("Timer3");
  tick("Timer4");
  EXPECT_EQ(host.randoms.size(), 3u);
  tick("Timer1");
  EXPECT_EQ(host.randoms.size(), 2u);
  EXPECT_EQ(game->gaugeBar().background, (Color{0, 0, 0}));
  for (int r = 0; r < kBoardSize; ++r)
    for (int k = 0; k < kBoardSize; ++k) EXPECT_EQ(game->cellControl({r, k}).picture, "z2.ico");
}

}  // namespace
}  // namespace omok
