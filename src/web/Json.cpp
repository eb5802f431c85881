/*
 * Appends strings, escaped, and numbers to the one buffer that the chained calls share.
 */
#include "web/Json.h"

#include <cmath>
#include <cstdio>

namespace omok::web {

Json& Json::text(std::string_view s) {
  out_ += '"';
  for (const char ch : s) {
    // Unsigned, or a UTF-8 byte above 0x7F could compare below 0x20 and be escaped as a control
    // character.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out_ += buf;
        } else {
          out_ += ch;  // UTF-8 passes through; the page decodes it
        }
    }
  }
  out_ += '"';
  return *this;
}

Json& Json::number(double v) {
  // JSON has no spelling for NaN or infinity; 0 keeps the text parseable.
  if (!std::isfinite(v)) return raw("0");
  char buf[32];
  // Seventeen significant digits read back as the same double: 0.1 goes out as
  // 0.10000000000000001.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return raw(buf);
}

}  // namespace omok::web
