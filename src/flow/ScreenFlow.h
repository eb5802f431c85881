#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "host/Dispatcher.h"
#include "host/Flow.h"
#include "host/Host.h"
#include "host/Screen.h"
#include "host/Settings.h"

namespace omok {

// Which screen shows, hides or closes which, and the screens' existence. Closed screens are
// kept until the dispatcher calls collectClosed(), so a handler may close its own screen.
class ScreenFlow final : public Flow, public ScreenSet {
 public:
  // The screens see `settings` in their context.
  explicit ScreenFlow(Host& host, Settings settings = {});
  ~ScreenFlow() override;

  using Flow::handOver;
  void handOver(HandOver step, const HandOverValues& values) override;
  ScreenState state(FormId id) const override;
  Screen* screen(FormId id) override;
  int storyChapter() const override { return storyChapter_; }
  // The runner's `set storyChapter` and `start Form6 N`.
  void setStoryChapter(int chapter) { storyChapter_ = chapter; }

  // Life-cycle steps the hand-overs are made of; also what `start FormN` does. A story created
  // by show plays the chapter in `values`.
  void show(FormId id, const HandOverValues& values = {});
  void hide(FormId id);
  void close(FormId id);

  void collectClosed() override;
  std::vector<Screen*> liveScreens() override;

 private:
  Host& host_;
  Settings settings_;
  int storyChapter_ = 0;
  std::array<std::unique_ptr<Screen>, kFormCount> screens_;
  std::array<bool, kFormCount> shown_{};
  std::vector<std::unique_ptr<Screen>> closed_;
};

}  // namespace omok
