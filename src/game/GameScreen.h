#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "animation/CellAnimation.h"
#include "board/Board.h"
#include "board/FiveInARow.h"
#include "host/Screen.h"
#include "opponent/RememberedStarts.h"

namespace omok {

// What a step of a move leaves behind.
enum class StageResult {
  Continues,  // no five: play goes on
  Ended,      // a five ended the stage and the next layout is on the board
};

// How a cell is written: the code and its picture always change together.
enum class CellWrite {
  Lay,    // a layout or a replaced board: the resting picture, no tooltip
  Play,   // a move: the picture of a piece just played and the move's tooltip
  Paint,  // the editor's brush: the resting picture; the tooltip stays as it was
};

// The game screen, Form1: the board, its per-game variables and everything drawn around it.
class GameScreen final : public Screen {
 public:
  explicit GameScreen(ScreenContext context);

  void load() override;
  void keyDown(int code) override;
  void menu(const std::string& name) override;

  // Sets every code and its resting picture, with empty tooltips; nothing else changes.
  void replaceBoard(const Board& codes);

  // Per-game variables.
  Board board;
  int stage = 0;
  int editorMode = 0;
  int editorBrush = 0;  // 0 none, 1 computer piece, 2 player piece, 3 erase
  double specialGauge = 0;
  int specialArmed = 0;
  int computerMoveCount = 0;
  int lineFound = 0;
  int winnerCode = 0;  // 0 until the first five
  int lastMoveRow = -1, lastMoveColumn = -1;
  int attackRow = 0, attackColumn = 0;
  OpponentMemory memory;
  CellAnimation animation;

  // Operations on that state.
  void setUpStage();
  // The gauge, the armed attack, the last-move boxes and the move count of one stage.
  void resetStageValues();
  StageResult checkFive();
  void endStage();
  StageResult computerTurn();
  void computerSpecialAttack();
  void clickCell(Cell c);
  // False when the cell was not free and nothing happened.
  bool playerMove(Cell c);
  void specialAttack(Cell c);
  void armSpecialAttack();
  void startEditor();
  void chooseBrush(int key);
  void paintCell(Cell c);
  void endEditor();

  // The one writer of a cell: its code, its picture from the look of the code, its tooltip.
  // `disguise` is a picture a layout piece first wears instead of its resting one.
  void setCell(Cell c, CellWrite how, CellCode code, std::string_view disguise = {});
  // A frame of the animation: only the picture of the code already in the cell.
  void showFrame(Cell c, std::string_view picture) { cellControl(c).picture = picture; }

  // Display.
  Control& cellControl(Cell c) { return *cells_[c.row][c.column]; }
  const Control& cellControl(Cell c) const { return *cells_[c.row][c.column]; }
  void setGauge(double value);
  Control& sideButton(int i) { return *dasi_[i]; }
  Control& strikeBar(int i) { return *wbar_[i]; }
  Control& lastColumnBox() { return *da_; }
  Control& lastRowBox() { return *daa_; }
  Control& gaugeBar() { return *barpic_; }
  Control& playClock() { return *timelb_; }

  static constexpr double kTrackWidth = 425;
  static constexpr double kFullGauge = 100;  // the special attack is armed at this gauge

  struct BarPlace {
    double left, top;
  };
  // Where the five strike bars lie along a found line, from under its first cell.
  static std::array<BarPlace, 5> strikeBarPlaces(const FiveLine& line);

 private:
  void addControls();
  void addVariables();
  void sideButtonClick(int i);
  void playClockTick();
  void animationTick(int timer);
  int playTime() const;
  void paintBackground();
  void showStrikeBars(const FiveLine& line);
  void hideStrikeBars();

  std::array<std::array<Control*, kBoardSize>, kBoardSize> cells_{};
  std::array<Control*, 6> dasi_{};
  std::array<Control*, 5> wbar_{};
  Control* da_ = nullptr;
  Control* daa_ = nullptr;
  Control* barpic_ = nullptr;
  Control* timelb_ = nullptr;
};

}  // namespace omok
