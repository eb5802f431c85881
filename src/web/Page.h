#pragma once

#include <optional>
#include <string>

#include "host/Types.h"

namespace omok::web {

// The page around the game (src/web/page/): what the C++ side asks of it. The calls marked
// waiting suspend the C++ stack (Asyncify) while the page goes on running.
namespace page {

// A screen's life-cycle step and its look (ScreenLook's JSON).
enum class ScreenStep { Created = 0, Shown = 1, Hidden = 2, Closed = 3 };
void screen(FormId id, ScreenStep step);
void update(FormId id, const std::string& json);

// Waiting: a modal box; the answer as on the desktop.
Answer message(const std::string& title, const std::string& text, Buttons buttons);
std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText);
// Waiting: the next event the player made, as a line ("click 1 g(6)", "key 7 27 1"), or
// "timer" once `waitMs` have passed without one (a negative wait: no timer is due).
std::string nextEvent(double waitMs);

double nowMs();  // the page's monotonic clock
DateTime localTime();
int width();
int height();

// A screen's piece in a loop; a short piece played once.
void playMusic(FormId owner, const std::string& file);
void stopMusic(FormId owner);
void playEffect(const std::string& file);

// The game's files, in the browser's local storage under the game's key.
std::optional<std::string> readFile(const std::string& name);
bool writeFile(const std::string& name, const std::string& content);

// On the browser's console, for whoever runs the page: a problem the game goes on without.
void warn(const std::string& text);
// What the page's URL says, by the name the desktop's environment uses; nothing when unset.
std::optional<std::string> setting(const std::string& name);

void answerQuery(int id, const std::string& text);
void quit();

}  // namespace page

}  // namespace omok::web
