#pragma once

#include "host/Screen.h"

namespace omok {

// The title screen, Form2: the title picture with the villain's little animation, the play
// counter and its greeting, and the start label that leads to the opening story or the game.
class TitleScreen final : public Screen {
 public:
  explicit TitleScreen(ScreenContext context);

  void load() override;

  static constexpr const char* kTitlePicture = "title.bmp";
  static constexpr const char* kFirstIcon = "title_icon.ico";
  static constexpr const char* kMusic = "moon.mid";
  static constexpr int kIconMs = 500;
  // From this count on the start goes straight to the game.
  static constexpr int kOpeningOfferedBelow = 15;

  int playCount = 0;
  int iconTick = 0;   // the icon changes only on ticks where this is 0
  int iconFrame = 0;  // the next icon: 0 "by.ico", 1 "bx.ico"

 private:
  void countThisStart();
  void tick();
  void startClick();

  Control* icon_ = nullptr;     // Image1
  Timer* iconTimer_ = nullptr;  // Timer1
};

}  // namespace omok
