#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "flow/ScreenFlow.h"

namespace omok::sim {

// The printed value of a query, or nothing when the game does not know it (printed as "?").
// Program queries: storyChapter, FORM.state, FORM.left, FORM.top, file(NAME); the rest of
// FORM.REST goes to that screen.
std::optional<std::string> evaluateQuery(std::string_view query, ScreenFlow& flow);

// Whether a printed value matches a value written in a script. Both are brought to their printed
// form first, so "97.0" matches 97 and a quoted text matches in its escaped form.
bool valueMatches(const std::optional<std::string>& printed, std::string_view expected);

// A value word in its printed form: texts re-escaped, numbers re-formatted, other words as written.
std::string normaliseValue(std::string_view word);

}  // namespace omok::sim
