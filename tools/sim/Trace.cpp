/*
 * Writes the run's trace lines and keeps them well-formed UTF-8. Stamped and plain lines pass
 * their text through the same escaper, which measures one sequence at a time and either copies it
 * whole or spells out a single bad byte. Once silenced, both kinds write nothing.
 */
#include "Trace.h"

namespace omok::sim {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t sequenceLength(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  // The size is tested first, so a sequence cut off by the end of the text gives 0 without a read
  // past it.
  if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string escapeInvalidUtf8(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t n = sequenceLength(text);
    if (n == 0) {
      const auto b = static_cast<unsigned char>(text.front());
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
      // Only one byte goes, so the next is tried as a lead again: ED A0 80, a surrogate, comes out
      // as \xed\xa0\x80.
      text.remove_prefix(1);
      continue;
    }
    out.append(text.substr(0, n));
    text.remove_prefix(n);
  }
  return out;
}

void Trace::event(std::int64_t time, const std::string& what) {
  if (!silenced_) out_ << '@' << time << ' ' << escapeInvalidUtf8(what) << '\n';
}

void Trace::line(const std::string& text) {
  if (!silenced_) out_ << escapeInvalidUtf8(text) << '\n';
}

}  // namespace omok::sim
