#pragma once

#include <optional>
#include <string>

#include "host/Types.h"

namespace omok {

// What the story reader and its commands do to the world around them: the story screen's
// controls, its drawing surface and typing timer, and the host's dialogs. The screen implements
// it; tests and the fuzzer use fakes.
class StoryStage {
 public:
  virtual ~StoryStage() = default;

  // Dialogue line E1DaeLbl.
  virtual void typeCharacter(char32_t c) = 0;
  virtual void clearDialogue() = 0;
  // Portrait E1jupic, by file name.
  virtual void showPortrait(const std::string& file) = 0;
  // Drawing surface and the narrator's faces (0 to 5).
  virtual void clearSurface() = 0;
  virtual void drawFace(int face) = 0;
  // Mouse pointer picture; empty for the default pointer.
  virtual void setPointer(const std::string& file) = 0;
  // Typing timer E1Tmr.
  virtual void setInterval(int ms) = 0;
  // Terminal label baelb.
  virtual void showTerminal(const std::string& text) = 0;
  virtual void terminalEndingLook() = 0;  // centred, large, transparent, bright white
  virtual void setTerminalColor(Color c) = 0;

  virtual Answer message(const std::string& title, const std::string& text, Buttons buttons) = 0;
  // Empty optional when cancelled.
  virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText) = 0;
  virtual DateTime now() = 0;
  // The number the dial-up box offers.
  virtual std::string accessNumber() const = 0;
  // Ends the program; the caller does nothing more.
  virtual void quit() = 0;
};

}  // namespace omok
