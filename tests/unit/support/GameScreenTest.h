#pragma once

#include <gtest/gtest.h>

#include "FakeHost.h"
#include "flow/ScreenFlow.h"
#include "game/GameScreen.h"

namespace omok::testing {

// A game screen created and started the way the program does, on a fake host.
class GameScreenTest : public ::testing::Test {
 protected:
  GameScreenTest() {
    flow.show(FormId::Game);
    game = dynamic_cast<GameScreen*>(flow.screen(FormId::Game));
  }

  static Cell cellNamed(const char* name) { return *parseCellName(name); }
  CellCode code(const char* cell) const { return game->board.at(cellNamed(cell)); }
  const Control& cell(const char* name) const { return game->cellControl(cellNamed(name)); }
  int count(CellCode c) const {
    int n = 0;
    for (int r = 0; r < kBoardSize; ++r)
      for (int k = 0; k < kBoardSize; ++k) n += game->board.at(r, k) == c;
    return n;
  }

  FakeHost host;
  ScreenFlow flow{host};
  GameScreen* game = nullptr;
};

}  // namespace omok::testing
