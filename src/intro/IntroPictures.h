#pragma once

#include <array>

namespace omok {

// Every picture the intro shows, by file name. The start pictures are the screen's own art;
// the others are read from the working folder when a step shows them.
struct IntroPictures {
  static constexpr const char* kDashingHero = "intro_sani.ico";  // sani
  static constexpr const char* kDustTrail = "intro_bimg.ico";    // bimg
  static constexpr const char* kHero = "intro_ani.ico";          // ani
  static constexpr const char* kVillain = "intro_jani.ico";      // jani
  static constexpr const char* kCreature = "intro_mani.ico";     // mani
  // The running hero's two frames, chosen by the 0/1 step.
  static constexpr std::array<const char*, 2> kHeroRun{"jap1.ico", "jap2.ico"};
  // The villain's two frames: "bx.ico" goes with the hero's first frame.
  static constexpr std::array<const char*, 2> kVillainBob{"bx.ico", "by.ico"};
  static constexpr std::array<const char*, 5> kCreatureFrames{"mani0.ico", "mani1.ico", "mani2.ico",
                                                              "mani3.ico", "mani4.ico"};
  // Every icon of the intro is drawn on this square.
  static constexpr double kIconSide = 32;
};

}  // namespace omok
