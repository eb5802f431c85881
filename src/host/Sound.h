#pragma once

#include <string>

#include "host/Types.h"

namespace omok {

// What the rules may play, by file name in the game's asset folder.
class Sound {
 public:
  virtual ~Sound() = default;

  // The screen's own piece, in a loop, in place of the one it played before; it stops when the
  // screen closes.
  virtual void playLoop(FormId owner, const std::string& file) = 0;
  // A short sound played once from its start, over whatever else plays.
  virtual void playEffect(const std::string& file) = 0;
};

}  // namespace omok
