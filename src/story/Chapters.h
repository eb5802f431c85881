#pragma once

#include <span>
#include <string>
#include <string_view>

namespace omok {

// Slots of the story screen's chapter table; the last two stay empty.
inline constexpr int kChapterSlots = 11;
inline constexpr int kWrittenChapters = 9;

// The lines of chapter `chapter` in order, without their line breaks; empty for a slot
// without a chapter.
std::span<const std::string_view> chapterLines(int chapter);

// The chapter's StoryScript: its lines joined by CR. The opening has one more CR in front;
// no chapter ends with one.
std::string chapterText(int chapter);

}  // namespace omok
