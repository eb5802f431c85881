#pragma once

#include "host/Types.h"

namespace omok {

class Screen;

// The hand-overs between screens, in the order a player meets them.
enum class HandOver {
  ProgramStart,
  IntroEnded,
  OpeningYes,
  OpeningNo,
  StoryEnded,
  PlayerWon,
  OpenGallery,
  GalleryBack,
  OpenMiniGame,
  MiniGameRight,
  MiniGameWrong,
  OpenHelp,
  HelpOk,
};

enum class ScreenState { None, Hidden, Shown };

// What a screen may ask of the screen flow.
class Flow {
 public:
  virtual ~Flow() = default;
  virtual void handOver(HandOver step) = 0;
  virtual ScreenState state(FormId id) const = 0;
  virtual Screen* screen(FormId id) = 0;
  // The chapter the story screen plays: the one program-wide value.
  virtual int& storyChapter() = 0;
};

}  // namespace omok
