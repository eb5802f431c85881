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
  StageSetUp,  // a stage is laid out; its chapter is the one a win of it shows
};

// What a hand-over carries to the screens it shows.
struct HandOverValues {
  int storyChapter = 0;  // the chapter a story it creates plays; StageSetUp: the stage's chapter
};

enum class ScreenState { None, Hidden, Shown };

// What a screen may ask of the screen flow.
class Flow {
 public:
  virtual ~Flow() = default;
  virtual void handOver(HandOver step, const HandOverValues& values) = 0;
  void handOver(HandOver step) { handOver(step, {}); }
  virtual ScreenState state(FormId id) const = 0;
  virtual Screen* screen(FormId id) = 0;
  // The chapter the story screen plays, as the hand-overs left it.
  virtual int storyChapter() const = 0;
};

}  // namespace omok
