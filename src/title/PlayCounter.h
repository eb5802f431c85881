#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "host/GameFiles.h"

namespace omok {

// The play counter file in the working folder: one line of a fixed prefix, the count in decimal
// and a fixed suffix, ended by CR LF.
inline constexpr std::string_view kPlayCounterPrefix = "65157542742";
inline constexpr std::string_view kPlayCounterSuffix = "4124";
// Only the first line matters: this much of the file is read, whatever its size.
inline constexpr std::size_t kPlayCounterReadLimit = 4096;

// The count in the file's first line: the characters after the 11-character prefix and before
// the last 4, which are not compared. Nothing unless those characters are decimal digits, one
// at least; a count beyond the counter's range reads as its largest value.
std::optional<int> readPlayCount(std::string_view content);

// The whole file content that stores `count`.
std::string playCountLine(int count);

// The count the file keeps for the next start; held at the largest value instead of wrapping.
int nextPlayCount(int count);

// The greeting for the count read at start; nothing from 4 on.
std::optional<std::string> playGreeting(int count);

}  // namespace omok
