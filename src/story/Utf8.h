#pragma once

#include <string>
#include <string_view>

namespace omok {

// The story counts its positions in characters, so it keeps its texts as code points.
// Malformed bytes decode to U+FFFD, one per byte.
std::u32string decodeUtf8(std::string_view bytes);
std::string encodeUtf8(std::u32string_view text);
void appendUtf8(std::string& out, char32_t c);

}  // namespace omok
