#pragma once

#include <vector>

#include "host/Screen.h"

namespace omok {

// The help screen, Form3: a picture page about the pieces and the special attack over a
// black-to-red gradient. It has no state; only its OK button does anything.
class HelpScreen final : public Screen {
 public:
  explicit HelpScreen(ScreenContext context);

  void load() override;
  void desktopClose() override;

  // The pictures the help screen shows, by file name.
  struct Art {
    const char* exampleBoard;
    const char* playerPiece;
    const char* computerPiece;
    const char* neutralPiece;
    const char* vortex;
  };
  static constexpr Art kArt{"help_board.bmp", "help_x.ico", "help_y.ico", "help_z.ico", "help_xx.ico"};

  // The background strips from black to red: one fill per run of equal red.
  static std::vector<DrawOp> gradient(int width, int height);

 private:
  void addControls();
  void addExampleBoard();
  void drawUnderlines();
};

}  // namespace omok
