/*
 * Overlays environment values on given settings; fields it does not read pass through unchanged.
 */
#include "host/Settings.h"

#include <algorithm>

namespace omok {

std::string accessNumberFrom(std::optional<std::string_view> value) {
  // The optional is tested before it is read through. Both "0141" and "0141a" give the default.
  const bool fiveDigits =
      value && value->size() == 5 &&
      std::all_of(value->begin(), value->end(), [](char c) { return c >= '0' && c <= '9'; });
  return std::string(fiveDigits ? *value : kDefaultAccessNumber);
}

Settings withEnvironment(Settings settings, const Environment& environment) {
  // An unset variable puts the default in place of any number `settings` held.
  settings.accessNumber = accessNumberFrom(environment(kAccessNumberVariable));
  settings.xdgDataHome = environment("XDG_DATA_HOME").value_or("");
  settings.home = environment("HOME").value_or("");
  return settings;
}

}  // namespace omok
