#pragma once

#include <string>
#include <string_view>

#include "story/StoryStage.h"
#include "story/StoryState.h"

namespace omok {

// Carries out the text found between "(" and ")"; readPos stands on that ")". `text` is the
// chapter being read. Quit when the command ended the program: the caller must do nothing more.
StoryRun runStoryCommand(std::u32string_view command, std::u32string_view text, StoryState& state,
                         StoryStage& stage);

}  // namespace omok
