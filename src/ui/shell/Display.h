#pragma once

#include <optional>
#include <string>

namespace omok {

// Why no window can be shown, checked before Qt starts, which would abort without a display:
// the platform asked for (by -platform or QT_QPA_PLATFORM, xcb by default) needs one and
// neither DISPLAY nor WAYLAND_DISPLAY is set. Nothing when the game can go on.
std::optional<std::string> missingDisplay(int argc, const char* const* argv);

}  // namespace omok
