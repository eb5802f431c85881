/*
 * Converts between UTF-8 bytes and code points. Decoding checks one sequence at a time and, when
 * it is malformed, emits a replacement and moves on a single byte, so reading picks up again at
 * the next good character. Encoding goes through appendUtf8() for one character or a whole text.
 */
#include "story/Utf8.h"

namespace omok {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool continuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

}  // namespace

std::u32string decodeUtf8(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    char32_t c = 0;
    // The smallest value that needs this sequence length; anything below it was encoded too long.
    char32_t least = 0;
    if (b0 < 0x80) {
      out += b0;
      ++i;
      continue;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1, c = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2, c = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3, c = b0 & 0x07, least = 0x10000;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    // The last byte needed is at i + extra, so that index must lie inside the input.
    if (i + static_cast<std::size_t>(extra) >= bytes.size()) {
      out += kReplacement;
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(bytes[i + k]);
      if (!continuation(b)) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: EC 98 A4 goes 0xC, 0x318, 0xC624.
      c = (c << 6) | (b & 0x3F);
    }
    // C0 80 would give 0, below 0x80, and is refused; so are surrogates.
    if (!ok || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += kReplacement;
      ++i;
      continue;
    }
    out += c;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  // Replaced before the length is chosen, so the replacement is written as three bytes.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (char32_t c : text) appendUtf8(out, c);
  return out;
}

}  // namespace omok
