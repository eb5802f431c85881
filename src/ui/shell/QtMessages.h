#pragma once

namespace omok {

// Qt's messages through the game's own words, from construction to destruction: its noise
// dropped (the runtime folder it does not need), everything else as Qt would print it. From here
// until started(), what Qt and the libraries under it write to standard error while the platform
// starts is held back: when no platform can start (a display that is set but cannot be reached),
// one line says the display could not be opened and the program ends with status 1, instead of
// Qt's advice and an abort; once started, what was held back is written out.
class QtMessages {
 public:
  QtMessages();
  ~QtMessages();
  QtMessages(const QtMessages&) = delete;
  QtMessages& operator=(const QtMessages&) = delete;

  void started();
};

}  // namespace omok
