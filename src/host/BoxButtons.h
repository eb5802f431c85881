#pragma once

#include <string>
#include <vector>

#include "host/Types.h"

namespace omok {

// What a button of a modal box answers.
enum class BoxChoice { Ok, Yes, No, Cancel };

// The buttons of a modal box, left to right, with their captions, and the answers Enter and
// Escape (or closing the box) give.
struct BoxButtons {
  struct Button {
    std::string caption;
    BoxChoice choice;
  };
  std::vector<Button> buttons;
  BoxChoice byDefault;
  BoxChoice byEscape;
};

// A message box with OK or Yes/No.
const BoxButtons& messageButtons(Buttons buttons);
// A text box: OK takes the text, Cancel takes none.
const BoxButtons& inputButtons();

// The message box's answer for a choice.
Answer answerOf(BoxChoice choice);

}  // namespace omok
