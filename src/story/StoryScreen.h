#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "host/Screen.h"
#include "story/Chapters.h"
#include "story/StoryReader.h"
#include "story/StoryStage.h"

namespace omok {

// The story screen, Form6: types the chapter that storyChapter names, one character a tick,
// and obeys its markup.
class StoryScreen final : public Screen, private StoryStage {
 public:
  explicit StoryScreen(ScreenContext context);

  void load() override;
  void clickBackground() override;
  void keyDown(int code) override;
  void keyUp(int code) override;
  void closeBox() override;

  const StoryState& state() const { return state_; }
  // The narrator face on the drawing surface, or -1 when none is drawn.
  int face() const;

  static constexpr const char* kNarratorStrip = "narrator.bmp";
  static constexpr int kFaceSide = 95;  // the strip's height
  static constexpr double kFaceLeft = 270, kFaceTop = 120;

 private:
  void addVariables();
  void tick();
  void advance();
  std::u32string_view chapter();

  // StoryStage
  void typeCharacter(char32_t c) override;
  void clearDialogue() override;
  void showPortrait(const std::string& file) override;
  void clearSurface() override;
  void drawFace(int face) override;
  void setPointer(const std::string& file) override;
  void setInterval(int ms) override;
  void showTerminal(const std::string& text) override;
  void terminalEndingLook() override;
  void setTerminalColor(Color c) override;
  Answer message(const std::string& title, const std::string& text, Buttons buttons) override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  DateTime now() override;
  std::string accessNumber() const override { return settings().accessNumber; }
  void quit() override;

  StoryState state_;
  std::array<std::u32string, kChapterSlots> chapterScripts_;
  Control* terminal_ = nullptr;  // baelb
  Control* portrait_ = nullptr;  // E1jupic
  Control* dialogue_ = nullptr;  // E1DaeLbl
  Timer* typing_ = nullptr;      // E1Tmr
};

}  // namespace omok
