// Feeds arbitrary chapter texts, and chapters with arbitrary edits, to the story reader with
// arbitrary answers to its boxes. Every run must end: the reader may never stand still, never
// move backwards, and must be past the end of any text within one tick per character.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/Settings.h"
#include "story/Chapters.h"
#include "story/StoryReader.h"
#include "story/Utf8.h"

namespace omok {
namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

class FuzzStage : public StoryStage {
 public:
  explicit FuzzStage(FuzzedDataProvider& in) : in_(in) {}

  std::string dialogue, terminal;
  int face = -1;
  int interval = kTypingMs;
  bool quitCalled = false;

  void typeCharacter(char32_t c) override { appendUtf8(dialogue, c); }
  void clearDialogue() override { dialogue.clear(); }
  void showPortrait(const std::string&) override {}
  void clearSurface() override { face = -1; }
  void drawFace(int n) override {
    check(n >= 0 && n <= 5);
    face = n;
  }
  void setPointer(const std::string& file) override {
    check(file.empty() || file == "wait1.ico" || file == "wait2.ico");
  }
  void setInterval(int ms) override {
    check(ms == kTypingMs || ms == kFastTypingMs || ms == kPausedMs || ms == kEndingMs);
    interval = ms;
  }
  void showTerminal(const std::string& text) override { terminal = text; }
  void terminalEndingLook() override {}
  void setTerminalColor(Color) override {}
  Answer message(const std::string&, const std::string&, Buttons buttons) override {
    if (buttons == Buttons::Ok) return Answer::Ok;
    return in_.ConsumeBool() ? Answer::Yes : Answer::No;
  }
  std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
    if (in_.ConsumeBool()) return std::nullopt;
    return in_.ConsumeRandomLengthString(24);
  }
  std::string accessNumber() const override { return std::string(kDefaultAccessNumber); }
  DateTime now() override {
    return {in_.ConsumeIntegral<int>(), in_.ConsumeIntegral<int>(), in_.ConsumeIntegral<int>(),
            in_.ConsumeIntegral<int>(), in_.ConsumeIntegral<int>()};
  }
  void quit() override { quitCalled = true; }

 private:
  FuzzedDataProvider& in_;
};

// Characters the markup gives a meaning to, so edits hit them often.
constexpr std::u32string_view kMarkup = U"()[]<>izQAB~0123456789,!오지워넘어퀴즈삭제깨끗질문";

std::u32string chapterWithEdits(FuzzedDataProvider& in) {
  std::u32string text = decodeUtf8(chapterText(in.ConsumeIntegralInRange(0, kChapterSlots - 1)));
  const int edits = in.ConsumeIntegralInRange(0, 8);
  for (int e = 0; e < edits; ++e) {
    const std::size_t at = in.ConsumeIntegralInRange<std::size_t>(0, text.size());
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0:
        text.insert(at, 1, kMarkup[in.ConsumeIntegralInRange<std::size_t>(0, kMarkup.size() - 1)]);
        break;
      case 1: text.erase(at, in.ConsumeIntegralInRange<std::size_t>(1, 40)); break;
      case 2: text.insert(at, decodeUtf8(in.ConsumeRandomLengthString(16))); break;
      case 3: text.resize(at); break;
    }
  }
  return text;
}

}  // namespace
}  // namespace omok

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace omok;
  FuzzedDataProvider in(data, size);
  const std::u32string text =
      in.ConsumeBool() ? chapterWithEdits(in) : decodeUtf8(in.ConsumeRandomLengthString(4096));
  FuzzStage stage(in);
  StoryState state;

  // Every reading tick moves readPos on by at least one, so a text of n characters is read
  // out within n + 1 of them; pauses are passed after a few paused ticks.
  const int readingTicks = textLength(text) + 1;
  int reading = 0;
  int paused = 0;
  while (true) {
    const bool wasWaiting = state.waitingForKey == 1;
    const int before = state.readPos;
    if (storyTick(text, state, stage) == StoryRun::Quit) {
      check(stage.quitCalled);
      break;
    }
    check(!stage.quitCalled);
    check(state.readPos >= before);
    check(wasWaiting ? state.readPos == before : state.readPos > before);
    check(stage.face >= -1 && stage.face <= 5);
    check(encodeUtf8(decodeUtf8(stage.dialogue)) == stage.dialogue);
    check(state.chapterEnded == 0 || state.waitingForKey == 1);
    if (!wasWaiting) check(++reading <= readingTicks);
    if (state.readPos > textLength(text)) break;
    if (state.waitingForKey == 1 && ++paused % 3 == 0) {
      if (advanceStory(state, stage)) break;
      check(state.waitingForKey == 0);
    }
  }
  return 0;
}
