#pragma once

#include <string>

#include "record/Command.h"

namespace omok::record {

// The command as one script line (a board: its line and the 13 rows after it, each line but
// the last ending in a line feed). Reading it back gives the same command.
std::string printCommand(const Command& c);

// The word `answer` takes: ok, yes, no, cancel or the quoted text.
std::string answerWord(const QueuedAnswer& a);

// A name as one script word: bare when it can be, else quoted.
std::string scriptWord(const std::string& text);

// A random value with the fewest digits that read back as the same double, in any locale.
std::string exactNumber(double value);

}  // namespace omok::record
