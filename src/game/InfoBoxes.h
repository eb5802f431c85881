#pragma once

#include <string>

namespace omok {

// The fixed texts of the game screen's About and hint boxes, lines joined by CR.
std::string aboutText();
std::string hintText();

}  // namespace omok
