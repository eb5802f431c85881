#pragma once

#include <cstdint>
#include <functional>

#include "record/Command.h"

namespace omok {

class PictureCache;

// What a window needs of the host that made it: a way to hand the player's events to its
// screen, and the pictures it draws with.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;

  // Runs `handler` as the player's `event`, unless another handler runs or the program ended
  // (false then).
  virtual bool dispatch(const record::Command& event, const std::function<void()>& handler) = 0;
  virtual bool ended() const = 0;
  virtual PictureCache& pictures() = 0;
};

// What a kept record of the session hears of the player's events and of the end.
class SessionObserver {
 public:
  virtual ~SessionObserver() = default;

  // An outermost player event starts at `at` (game milliseconds) / has returned.
  virtual void eventStarted(std::int64_t at) = 0;
  virtual void eventDone(const record::Command& event) = 0;
  // The program ended at `at`.
  virtual void ended(std::int64_t at) = 0;
};

}  // namespace omok
