#pragma once

#include <vector>

#include "host/Flow.h"

namespace omok::testing {

// The flow around a screen tested alone: every screen counts as shown, no other screen exists,
// and the hand-overs asked of it are written down.
class FakeFlow : public Flow {
 public:
  std::vector<HandOver> handOvers;
  int chapter = 0;
  void handOver(HandOver step, const HandOverValues&) override { handOvers.push_back(step); }
  ScreenState state(FormId) const override { return ScreenState::Shown; }
  Screen* screen(FormId) override { return nullptr; }
  int storyChapter() const override { return chapter; }
};

}  // namespace omok::testing
