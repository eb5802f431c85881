/*
 * Estimates a text's width from its UTF-8 bytes instead of asking a font, then turns ems into
 * pixels through the label's point size.
 */
#include "intro/LabelFit.h"

namespace omok {

namespace {

constexpr double kSlackEms = 1;
constexpr double kLineEms = 1.25;

}  // namespace

double textEms(std::string_view text) {
  double ems = 0;
  // Unsigned, so that bytes from 0x80 up compare as large; "A가" gives 0.5 + 1 = 1.5.
  for (unsigned char c : text) {
    if (c < 0x80)
      ems += 0.5;
    else if ((c & 0xC0) != 0x80)  // the first byte of a multi-byte character
      ems += 1;
  }
  return ems;
}

void fitLabelToText(Control& label) {
  const double em = label.font.pointSize * kPixelsPerPoint;
  label.width = (textEms(label.text) + kSlackEms) * em;
  label.height = kLineEms * em;
}

}  // namespace omok
