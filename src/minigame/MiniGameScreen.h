#pragma once

#include <array>

#include "host/Screen.h"
#include "minigame/JumpDraw.h"

namespace omok {

// The mini-game, Form4: three icons jump over eighteen cells nineteen times, then vanish, and
// the player must click where the asked one stood last.
class MiniGameScreen final : public Screen {
 public:
  explicit MiniGameScreen(ScreenContext context);

  void load() override;
  // Closing the window from the desktop discards the game and leads back to the board, as a
  // wrong answer does.
  void desktopClose() override;

  // The pictures the mini-game shows, by file name; icons in their numbering.
  struct Art {
    const char* background;
    std::array<const char*, kMiniGameIcons> icons;
  };
  static constexpr Art kArt{"minigame_back.bmp", {"bx.ico", "w.ico", "x2.ico"}};
  static constexpr int kJumps = 19;
  static constexpr int kJumpMs = 300, kQuestionMs = 50;

  // Mini-game state.
  std::array<int, kMiniGameIcons> iconPos{};
  std::array<int, kMiniGameIcons> prevIconPos{};
  int moveCount = 0;
  int askedIcon = 0;
  std::array<int, kMiniGameCells> answerMark{};

  Control& cell(int k) { return *cells_[static_cast<std::size_t>(k)]; }

 private:
  void addControls();
  void addVariables();
  void startGame();
  void jump();
  void question();
  void answer(int k);
  void showHelp();
  void disableCells();

  std::array<Control*, kMiniGameCells> cells_{};
  Control* start_ = nullptr;        // Command1
  Timer* jumpTimer_ = nullptr;      // Timer1
  Timer* questionTimer_ = nullptr;  // Timer2
};

}  // namespace omok
