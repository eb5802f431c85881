#pragma once

#include <string>
#include <string_view>

namespace omok {

// The player state of one chapter, reset whenever the story screen is created.
struct StoryState {
  int readPos = 0;  // last character read, counted from 1
  std::u32string commandText;
  std::u32string portraitName;
  int waitingForKey = 0;
  int chapterEnded = 0;
  int waitIconPhase = 0;
  std::string terminalText;  // everything the commands have printed
};

// Typing timer intervals.
inline constexpr int kTypingMs = 100;
inline constexpr int kFastTypingMs = 50;
inline constexpr int kPausedMs = 500;
inline constexpr int kEndingMs = 800;

// Positions never grow past this, so a reader left running for ever cannot overflow.
inline constexpr int kReadPosLimit = 1 << 30;

enum class StoryRun { Going, Quit };

// The character at position `pos` (from 1), or 0 past either end.
inline char32_t characterAt(std::u32string_view text, int pos) {
  return pos >= 1 && static_cast<std::size_t>(pos) <= text.size() ? text[static_cast<std::size_t>(pos) - 1]
                                                                  : 0;
}
inline int textLength(std::u32string_view text) {
  return static_cast<int>(text.size());
}

}  // namespace omok
