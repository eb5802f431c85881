#pragma once

#include <string_view>

#include "host/Control.h"

namespace omok {

// Sizes a label to its text the way the intro's fonts set it: a wide (Hangul) character one
// em, a narrow (ASCII) one half an em, one em of slack so that no stand-in font is clipped,
// and a line 1.25 em high. The screen positions its labels from this size, so the result is
// the same in every host; the text is drawn centred in the box.
void fitLabelToText(Control& label);

// Width of `text` in ems by the rule above, slack not included.
double textEms(std::string_view text);

}  // namespace omok
