#include "story/StoryReader.h"

#include "story/StoryCommands.h"
#include "story/Utf8.h"

namespace omok {

namespace {

constexpr std::u32string_view kClearTag = U"지워";
constexpr char32_t kFaceTag = U'오';
constexpr int kFaceCount = 6;

// Reads on from readPos up to the next `close` into `into`; readPos ends on the closing
// character. A group the text never closes leaves readPos on the last character and is dropped.
bool collectGroup(std::u32string_view text, StoryState& state, char32_t close, std::u32string& into) {
  into.clear();
  while (state.readPos < textLength(text)) {
    const char32_t c = characterAt(text, ++state.readPos);
    if (c == close) return true;
    into += c;
  }
  return false;
}

void applyNarratorTag(const std::u32string& tag, StoryStage& stage) {
  if (tag == kClearTag) {
    stage.clearSurface();
    return;
  }
  // Only the one character after the face sign counts.
  if (tag.size() >= 2 && tag[0] == kFaceTag && tag[1] >= U'0' && tag[1] <= U'9') {
    const int face = static_cast<int>(tag[1] - U'0');
    stage.clearSurface();
    if (face < kFaceCount) stage.drawFace(face);  // past the strip there is nothing to copy
  }
}

// A pause begins: the custom pointer has no picture yet (the last pause cleared it), so it
// looks like the default until the first paused tick.
void beginPause(StoryState& state, StoryStage& stage) {
  stage.setInterval(kPausedMs);
  state.waitingForKey = 1;
}

}  // namespace

StoryRun storyTick(std::u32string_view text, StoryState& state, StoryStage& stage) {
  if (state.waitingForKey == 1) {
    stage.setPointer(state.waitIconPhase == 0 ? "wait1.ico" : "wait2.ico");
    state.waitIconPhase = 1 - state.waitIconPhase;
    return StoryRun::Going;
  }

  if (state.readPos < kReadPosLimit) ++state.readPos;
  if (state.readPos > textLength(text)) return StoryRun::Going;  // past the end: no character
  const char32_t c = characterAt(text, state.readPos);
  switch (c) {
    case U'(':
      if (collectGroup(text, state, U')', state.commandText))
        return runStoryCommand(state.commandText, text, state, stage);
      break;
    case U'[':
      if (collectGroup(text, state, U']', state.commandText)) applyNarratorTag(state.commandText, stage);
      break;
    case U'<':
      if (collectGroup(text, state, U'>', state.portraitName))
        stage.showPortrait(encodeUtf8(state.portraitName) + ".ico");
      break;
    case U'i': beginPause(state, stage); break;
    case U'z':
      state.chapterEnded = 1;
      beginPause(state, stage);
      break;
    default: stage.typeCharacter(c);
  }
  return StoryRun::Going;
}

bool advanceStory(StoryState& state, StoryStage& stage) {
  if (state.waitingForKey == 0) {
    stage.setInterval(kFastTypingMs);
  } else {
    stage.setInterval(kTypingMs);
    stage.setPointer("");
    state.waitingForKey = 0;
    stage.clearDialogue();
  }
  return state.chapterEnded == 1;
}

}  // namespace omok
