#pragma once

#include <QObject>
#include <functional>

namespace omok {

// Runs `then` once, after a window of the program is first on the screen and has drawn its first
// frame: for start-up work the player does not see (the icon theme, the effects made ready), which
// would otherwise hold that frame up. Nothing runs if `context` goes first.
void afterFirstFrame(QObject& context, std::function<void()> then);

}  // namespace omok
