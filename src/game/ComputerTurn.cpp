/*
 * Plays the computer's half of a round: it picks a cell from the board, the last move and the
 * opponent's memory, places the piece, sometimes swallows a player piece, fills the player's
 * special gauge and finally looks for a five.
 */
#include <cmath>
#include <limits>
#include <string>

#include "game/GameScreen.h"
#include "host/Effects.h"
#include "opponent/ScanDriver.h"

namespace omok {

StageResult GameScreen::computerTurn() {
  if (lineFound == 1) return StageResult::Ended;  // the player's move ended the stage

  const std::optional<Cell> move = chooseComputerMove(board, Cell{lastMoveRow, lastMoveColumn}, memory);
  // Without a move the turn is skipped whole: the move count, the gauge and the line check stay
  // untouched.
  if (!move) {
    host().message("또 두세요.", "봐주면서 해야지-_-자네 또 두게.", Buttons::Ok);
    return StageResult::Continues;
  }

  const Cell c = *move;
  lastMoveRow = c.row;
  lastMoveColumn = c.column;
  setCell(c, CellWrite::Play, kComputer);
  host().sound().playEffect(effects::kComputerStone);
  lastColumnBox().text = std::to_string(c.column + 1);
  lastRowBox().text = std::to_string(c.row + 1);

  // Tested before the count goes up, so the attack comes at counts 5, 15, 25 and so on.
  if (computerMoveCount % 10 == 5) computerSpecialAttack();
  // Held at the largest count: the attack phase above needs no more.
  if (computerMoveCount < std::numeric_limits<int>::max()) ++computerMoveCount;

  // For a random value of 0.73 this adds 7. The cap below makes the gauge exactly kFullGauge,
  // which the animation tick compares for equality.
  specialGauge += std::floor(host().random() * 10);
  if (specialGauge >= kFullGauge) {
    specialGauge = kFullGauge;
    sideButton(4).enabled = true;
  }
  setGauge(specialGauge);

  // Checked after the attack, so a player piece that has just turned neutral no longer counts in a
  // line.
  return checkFive();
}

void GameScreen::computerSpecialAttack() {
  // A board without player pieces (never in normal play) would make the draw below endless.
  bool playerPieceLeft = false;
  for (int row = 0; row < kBoardSize && !playerPieceLeft; ++row)
    for (int column = 0; column < kBoardSize; ++column)
      if (board.at(row, column) == kPlayer) playerPieceLeft = true;
  if (!playerPieceLeft) return;

  // Draws cells until one holds a player piece, which gives each such piece the same chance.
  do {
    attackRow = static_cast<int>(std::floor(host().random() * kBoardSize));
    attackColumn = static_cast<int>(std::floor(host().random() * kBoardSize));
  } while (board.at(attackRow, attackColumn) != kPlayer);

  setCell({attackRow, attackColumn}, CellWrite::Play, kNeutral);
  host().sound().playEffect(effects::kEnemySpecial);
  host().message("가로 " + std::to_string(attackRow) + "  세로 " + std::to_string(attackColumn) +
                     "  의 좌표의 토롱 먹힘",
                 "적의 필살기: 플레이어의 토롱가 먹혔다(도움말 참고)", Buttons::Ok);
}

}  // namespace omok
