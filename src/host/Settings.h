#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace omok {

// The number the dial-up box offers. Nothing compares the typed number with it.
inline constexpr std::string_view kDefaultAccessNumber = "01410";
inline constexpr const char* kAccessNumberVariable = "OMOK_ACCESS_NUMBER";

// How the program was asked to run: read once by each program's main from its command line and
// environment, then handed down as a plain value. The rules read nothing else of the machine.
struct Settings {
  std::string accessNumber{kDefaultAccessNumber};
  bool music = true;
  bool effects = true;
  std::string recordFile{};   // empty: no record
  std::string xdgDataHome{};  // $XDG_DATA_HOME, possibly empty
  std::string home{};         // $HOME
};

// `value` when it is exactly five digits, otherwise the default.
std::string accessNumberFrom(std::optional<std::string_view> value);

// An environment variable's value; nothing when it is unset.
using Environment = std::function<std::optional<std::string>(const char* name)>;

// `settings` with what the environment says: OMOK_ACCESS_NUMBER, XDG_DATA_HOME and HOME.
Settings withEnvironment(Settings settings, const Environment& environment);

}  // namespace omok
