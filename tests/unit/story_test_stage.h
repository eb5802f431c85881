#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "story/StoryCommands.h"
#include "story/StoryReader.h"
#include "story/StoryStage.h"
#include "story/Utf8.h"

namespace omok::testing {

// Records what the reader and its commands do; dialogs take scripted answers.
class FakeStage : public StoryStage {
 public:
  std::string dialogue;
  std::string portrait;
  int face = -1;
  int surfaceClears = 0;
  std::string pointer;
  int interval = kTypingMs;
  std::string terminal;
  bool endingLook = false;
  Color terminalColor{255, 255, 255};
  bool quitCalled = false;
  DateTime clock;
  std::string number = "24680";  // the dial-up box offers it

  // Typed answers for input boxes, nullopt for cancel; when none is left the box is cancelled.
  std::deque<std::optional<std::string>> typed;
  // Buttons for Yes/No boxes; when none is left the answer is No.
  std::deque<Answer> buttons;
  // "input PROMPT / TITLE / DEFAULT" and "message TITLE / TEXT" in order.
  std::vector<std::string> dialogs;

  void typeCharacter(char32_t c) override { appendUtf8(dialogue, c); }
  void clearDialogue() override { dialogue.clear(); }
  void showPortrait(const std::string& file) override { portrait = file; }
  void clearSurface() override {
    face = -1;
    ++surfaceClears;
  }
  void drawFace(int n) override { face = n; }
  void setPointer(const std::string& file) override { pointer = file; }
  void setInterval(int ms) override { interval = ms; }
  void showTerminal(const std::string& text) override { terminal = text; }
  void terminalEndingLook() override { endingLook = true; }
  void setTerminalColor(Color c) override { terminalColor = c; }
  Answer message(const std::string& title, const std::string& text, Buttons kind) override {
    dialogs.push_back("message " + title + " / " + text);
    if (kind == Buttons::Ok) return Answer::Ok;
    if (buttons.empty()) return Answer::No;
    const Answer a = buttons.front();
    buttons.pop_front();
    return a;
  }
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override {
    dialogs.push_back("input " + prompt + " / " + title + " / " + defaultText);
    if (typed.empty()) return std::nullopt;
    std::optional<std::string> a = typed.front();
    typed.pop_front();
    return a;
  }
  DateTime now() override { return clock; }
  std::string accessNumber() const override { return number; }
  void quit() override { quitCalled = true; }
};

// One chapter text played through the reader.
struct StoryPlayer {
  explicit StoryPlayer(std::string_view utf8) : text(decodeUtf8(utf8)) {}

  StoryRun tick() { return storyTick(text, state, stage); }

  // Ticks until a pause begins, the text has run out or the program ended; false on the last
  // two. Never more ticks than the text has characters, plus one.
  bool toPause() {
    for (std::size_t n = 0; n <= text.size(); ++n) {
      if (tick() == StoryRun::Quit) return false;
      if (state.waitingForKey == 1) return true;
      if (state.readPos > textLength(text)) return false;
    }
    return false;
  }

  // Plays to the end, passing every pause; the dialogue as each pause shows it.
  std::vector<std::string> pauses() {
    std::vector<std::string> shown;
    while (toPause()) {
      shown.push_back(stage.dialogue);
      if (advanceStory(state, stage)) break;
    }
    return shown;
  }

  std::u32string text;
  StoryState state;
  FakeStage stage;
};

}  // namespace omok::testing
