#pragma once

#include <string>
#include <string_view>

#include "story/StoryStage.h"
#include "story/StoryState.h"

namespace omok {

// The number the dial-up box offers. Nothing compares the typed number with it.
inline constexpr std::string_view kDefaultAccessNumber = "01410";
inline constexpr const char* kAccessNumberVariable = "OMOK_ACCESS_NUMBER";

// `value` when it is exactly five digits, otherwise the default.
std::string accessNumberFrom(const char* value);
// The setting: the environment variable OMOK_ACCESS_NUMBER when it holds five digits.
std::string accessNumber();

// Carries out the text found between "(" and ")"; readPos stands on that ")". `text` is the
// chapter being read. Quit when the command ended the program: the caller must do nothing more.
StoryRun runStoryCommand(std::u32string_view command, std::u32string_view text, StoryState& state,
                         StoryStage& stage);

}  // namespace omok
