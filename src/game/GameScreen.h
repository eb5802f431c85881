#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/Board.h"
#include "host/Screen.h"
#include "opponent/RememberedStarts.h"
#include "screens/CellAnimation.h"

namespace omok {

// The game screen, Form1: the board, its per-game variables and everything drawn around it.
class GameScreen final : public Screen {
 public:
  explicit GameScreen(ScreenContext context);

  void load() override;
  void click(const std::string& control) override;
  void keyDown(int code) override;
  void menu(const std::string& name) override;
  std::optional<std::string> query(std::string_view name) const override;
  bool set(std::string_view name, std::string_view value) override;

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
  void checkFive();
  void endStage();
  void computerTurn();
  void computerSpecialAttack();
  void clickCell(Cell c);
  void playerMove(Cell c);
  void specialAttack(Cell c);
  void armSpecialAttack();
  void startEditor();
  void chooseBrush(int key);
  void paintCell(Cell c);
  void endEditor();

  // Display.
  Control& cellControl(Cell c) { return *cells_[c.row][c.column]; }
  const Control& cellControl(Cell c) const { return *cells_[c.row][c.column]; }
  void showCell(Cell c, const std::string& picture) { cellControl(c).picture = picture; }
  void setGauge(double value);
  Control& sideButton(int i) { return *dasi_[i]; }
  Control& strikeBar(int i) { return *wbar_[i]; }
  Control& lastColumnBox() { return *da_; }
  Control& lastRowBox() { return *daa_; }
  Control& gaugeBar() { return *barpic_; }
  Control& playClock() { return *timelb_; }

  static constexpr double kTrackWidth = 425;

 private:
  void sideButtonClick(int i);
  void playClockTick();
  void animationTick(int timer);
  int playTime() const;
  void paintBackground();

  std::array<std::array<Control*, kBoardSize>, kBoardSize> cells_{};
  std::array<Control*, 6> dasi_{};
  std::array<Control*, 5> wbar_{};
  Control* da_ = nullptr;
  Control* daa_ = nullptr;
  Control* barpic_ = nullptr;
  Control* timelb_ = nullptr;
};

}  // namespace omok
