#pragma once

#include "host/Screen.h"

namespace omok {

// The intro, Form7: six credit lines fading in on a black frameless window, then a short silent
// cartoon in eight scenes; at its end, or after Escape and a confirmation, the title screen.
class IntroScreen final : public Screen {
 public:
  explicit IntroScreen(ScreenContext context);

  void load() override;
  void keyDown(int code) override;

  // Intro state, all 0 at creation.
  int creditPhase = 0;       // which of the six credit texts is showing
  int creditBrightness = 0;  // grey level of the credit text
  int introStarted = 0;      // 1 once the credits are over
  int introScene = 0;        // cartoon scene 0 to 7
  int introStep = 0;         // a counter or 0/1 alternation within a scene
  int sceneTicks = 0;        // ticks counted in the finale
  int maniFrame = 0;         // next frame of the creature

  static constexpr int kCreditCount = 6;
  static constexpr int kSceneCount = 8;
  // The pause's tick count, which the finale starts from: the largest step any scene counts to.
  static constexpr int kPauseTicks = 7;
  static constexpr int kFinaleTicks = 40;
  static constexpr int kWidth = 721, kHeight = 366;
  static constexpr int kEscape = 27;
  // The credits timer asks for 1 ms; the platform delivers it at its own granularity.
  static constexpr int kCreditsMs = 1;

 private:
  void addControls();
  void addVariables();
  // Ends the intro; whatever asks a second time (the finale, a late confirmation) is ignored.
  void handOver();

  // Credits (IntroCredits.cpp).
  void creditsTick();
  void showCreditText(const char* text);
  void startCartoon();

  // Cartoon (IntroCartoon.cpp).
  void cartoonTick();
  void dashScene();
  void flashScene();
  void swingScene();
  void approachScene();
  void introduceScene(Control& who, const char* line);
  void pauseScene();
  void finaleScene();
  void setSpeech(const char* text);
  void centreInWindow(Control& label);

  Control* jelb_ = nullptr;  // jelb(0), the big text
  Control* glb_ = nullptr;   // the speech label
  Control* sani_ = nullptr;
  Control* bimg_ = nullptr;
  Control* ani_ = nullptr;
  Control* jani_ = nullptr;
  Control* mani_ = nullptr;
  Timer* credits_ = nullptr;  // Timer1
  Timer* cartoon_ = nullptr;  // antmr
  bool dialogOpen_ = false;
  bool handedOver_ = false;
};

}  // namespace omok
