#pragma once

#include <array>

namespace omok::effects {

// The sound effects the screens play, by file in the game's asset folder (made from
// assets/effects/NAME.notes as fx_NAME.mid).
inline constexpr const char* kPlayerStone = "fx_stone_player.mid";
inline constexpr const char* kComputerStone = "fx_stone_computer.mid";
inline constexpr const char* kFiveWon = "fx_five_won.mid";
inline constexpr const char* kStageLost = "fx_stage_lost.mid";
inline constexpr const char* kSpecialArmed = "fx_special_armed.mid";
inline constexpr const char* kSpecialFired = "fx_special_fired.mid";
inline constexpr const char* kEnemySpecial = "fx_enemy_special.mid";
inline constexpr const char* kAnswerRight = "fx_answer_right.mid";
inline constexpr const char* kAnswerWrong = "fx_answer_wrong.mid";
inline constexpr const char* kIntroDash = "fx_intro_dash.mid";
inline constexpr const char* kIntroFlash = "fx_intro_flash.mid";
inline constexpr const char* kIntroTitle = "fx_intro_title.mid";
inline constexpr const char* kIntroRise = "fx_intro_rise.mid";

// Every one of them, so that a player can make them ready before the first is asked for.
inline constexpr std::array kAll = {kPlayerStone,  kComputerStone, kFiveWon,     kStageLost,   kSpecialArmed,
                                    kSpecialFired, kEnemySpecial,  kAnswerRight, kAnswerWrong, kIntroDash,
                                    kIntroFlash,   kIntroTitle,    kIntroRise};

}  // namespace omok::effects
