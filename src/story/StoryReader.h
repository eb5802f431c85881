#pragma once

#include <string_view>

#include "story/StoryStage.h"
#include "story/StoryState.h"

namespace omok {

// One tick of the typing timer over the chapter `text`. Quit when a command ended the program.
StoryRun storyTick(std::u32string_view text, StoryState& state, StoryStage& stage);

// Space, or a click on the screen or its two labels. True when the chapter is over and the
// screen must close.
bool advanceStory(StoryState& state, StoryStage& stage);

}  // namespace omok
