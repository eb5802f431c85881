#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/TextLayout.h"
#include "host/Types.h"

namespace omok::web {

// The page around the game (src/web/page/): what the C++ side asks of it. The page draws what
// it is handed and posts the player's raw input (record/PageInput.h); every rule about that
// input is the host's. The one call marked waiting suspends the C++ stack (Asyncify) while the
// page goes on running.
namespace page {

// A screen's life-cycle step and its look (ScreenLook's JSON).
enum class ScreenStep { Created = 0, Shown = 1, Hidden = 2, Closed = 3 };
void screen(FormId id, ScreenStep step);
void update(FormId id, const std::string& json);

// What the page's frame of a panel (its title bar and menus) adds around the client area.
struct Margins {
  int left = 0, top = 0, right = 0, bottom = 0;
};
Margins frameMargins(FormId id);
// The panel's frame goes to (left, top) of the page, drawn `scale` times its size.
void placePanel(FormId id, int left, int top, double scale);

// A modal box: its title, text and buttons (caption and the line each posts), the text
// field when `withInput`, and the keys (by their place) it takes nothing from until they are
// let go. Returns the box's size; it shows where placeBox puts it.
struct Size {
  int width = 0, height = 0;
};
struct BoxButton {
  std::string caption, post;
};
Size openBox(const std::string& title, const std::string& text, const std::vector<BoxButton>& buttons,
             bool withInput, const std::string& defaultText, const std::vector<std::string>& keptKeys);
void placeBox(int left, int top);
std::string boxText();  // what the text field holds
void closeBox();

// The soft keys on the page's own bar, for touch screens: each key's caption, its place (in a box
// the browser's own use of the key gives way to the game's) and the lines it posts, pressed and
// let go.
struct SoftKey {
  std::string caption, code, down, up;
};
void softKeys(const std::vector<SoftKey>& keys);

// A control's tip, shown once the pointer rests on it; empty: none.
void tooltip(const std::string& text);

// Waiting: the next line the page posted, or "timer" once `waitMs` have passed without one (a
// negative wait: no timer is due).
std::string nextEvent(double waitMs);

// The page's text measure: the width of `text` in `font`; the font's ascent and descent.
double textWidth(const PixelFont& font, const std::string& text);
struct FontRise {
  double ascent = 0, descent = 0;
};
FontRise fontRise(const PixelFont& font);

double nowMs();  // the page's monotonic clock
DateTime localTime();
int width();
int height();

// A screen's piece in a loop; a short piece played once.
void playMusic(FormId owner, const std::string& file);
void stopMusic(FormId owner);
void playEffect(const std::string& file);

// The browser's local storage, by the whole key.
std::optional<std::string> readFile(const std::string& key);
bool writeFile(const std::string& key, const std::string& content);

// The session's record, offered to the player as a file to keep.
void saveRecord(const std::string& fileName, const std::string& text);

// On the browser's console, for whoever runs the page: a problem the game goes on without.
void warn(const std::string& text);
// What the page's URL says, by the name the desktop's environment uses; nothing when unset.
std::optional<std::string> setting(const std::string& name);

void answerQuery(int id, const std::string& text);
void quit();

}  // namespace page

}  // namespace omok::web
