/*
 * Finds out from the arguments and the environment alone whether a start would fail for want of a
 * display, and words the refusal; DISPLAY and WAYLAND_DISPLAY matter only when the platform list
 * needs one.
 */
#include "ui/shell/Display.h"

#include <cstdlib>
#include <string_view>

namespace omok {

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// A platform list such as "wayland;xcb" or "xcb:option" needs a display when every name does.
bool needsDisplay(std::string_view platforms) {
  if (platforms.empty()) return true;  // the default, xcb
  while (!platforms.empty()) {
    const std::size_t end = platforms.find(';');
    std::string_view name = platforms.substr(0, end);
    name = name.substr(0, name.find(':'));
    // One other name is enough to go on: "xcb;offscreen" gives false at its second name. The
    // prefix takes in wayland-egl too, and empty names are passed over.
    if (!name.empty() && name != "xcb" && name.substr(0, 7) != "wayland") return false;
    if (end == std::string_view::npos) break;
    platforms.remove_prefix(end + 1);
  }
  return true;
}

}  // namespace

std::optional<std::string> missingDisplay(int argc, const char* const* argv) {
  std::string_view platforms;
  if (const char* env = std::getenv("QT_QPA_PLATFORM")) platforms = env;
  // The last pair wins over earlier ones and the environment; a trailing -platform has no value
  // and is not looked at.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "--platform")
      platforms = argv[i + 1];
  if (!needsDisplay(platforms) || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return std::nullopt;
  return "omok: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set (QT_QPA_PLATFORM=offscreen "
         "runs without one)";
}

}  // namespace omok
