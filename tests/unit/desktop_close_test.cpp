#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/ScreenFlow.h"
#include "support/FakeHost.h"

namespace omok {
namespace {

using testing::FakeHost;
using ScreenEvents = std::vector<std::pair<FormId, ScreenEvent>>;

// A window the game screen opens, and the screen's own way back to the board.
struct WayBack {
  const char* name;
  HandOver open;
  FormId form;
  std::function<void(Screen&, FakeHost&)> ownWayBack;
};

// Plays the mini-game to its question and answers on a cell that is not the asked icon's.
void answerWrong(Screen& screen, FakeHost& host) {
  for (int i = 0; i < 200; ++i) host.randoms.push_back((i % 17 + 0.5) / 18);
  screen.click("Command1");
  for (const char* name : {"Timer1", "Timer2"})
    for (Timer* t : screen.timers())
      while (t->name() == name && t->enabled()) t->tick();
  for (int k = 0; k < 18; ++k)
    if (screen.query("answerMark(" + std::to_string(k) + ")") == "0") {
      screen.click("Picture1(" + std::to_string(k) + ")");
      return;
    }
}

const WayBack kWaysBack[] = {
    {"gallery", HandOver::OpenGallery, FormId::Gallery, [](Screen& s, FakeHost&) { s.click("Command1"); }},
    {"help", HandOver::OpenHelp, FormId::Help, [](Screen& s, FakeHost&) { s.click("com(0)"); }},
    {"mini-game", HandOver::OpenMiniGame, FormId::MiniGame, answerWrong},
};

// What the screens do from the moment the window is left: a desktop close and the screen's own
// way back change the screens alike, and neither ends the program.
ScreenEvents leave(const WayBack& w, bool fromTheDesktop) {
  FakeHost host;
  ScreenFlow flow{host};
  flow.show(FormId::Game);
  flow.handOver(w.open);
  Screen* screen = flow.screen(w.form);
  EXPECT_NE(screen, nullptr) << w.name;
  if (screen == nullptr) return {};
  EXPECT_EQ(flow.state(w.form), ScreenState::Shown) << w.name;
  host.screenEvents.clear();
  if (fromTheDesktop)
    screen->desktopClose();
  else
    w.ownWayBack(*screen, host);
  EXPECT_EQ(flow.state(w.form), ScreenState::None) << w.name;
  EXPECT_EQ(flow.state(FormId::Game), ScreenState::Shown) << w.name;
  EXPECT_FALSE(host.quitCalled) << w.name;
  return host.screenEvents;
}

TEST(DesktopClose, LeavesAWindowOfTheGameAsItsOwnWayBackDoes) {
  for (const WayBack& w : kWaysBack) {
    const ScreenEvents fromTheDesktop = leave(w, true), ownWay = leave(w, false);
    EXPECT_FALSE(fromTheDesktop.empty()) << w.name;
    EXPECT_EQ(fromTheDesktop, ownWay) << w.name;
  }
}

// The game screen, the title and the intro: the player asks to leave the program.
TEST(DesktopClose, OfTheMainScreensEndsTheProgram) {
  for (const FormId form : {FormId::Intro, FormId::Title, FormId::Game}) {
    FakeHost host;
    ScreenFlow flow{host};
    flow.show(form);
    Screen* screen = flow.screen(form);
    ASSERT_NE(screen, nullptr) << formName(form);
    screen->desktopClose();
    EXPECT_TRUE(host.quitCalled) << formName(form);
  }
}

}  // namespace
}  // namespace omok
