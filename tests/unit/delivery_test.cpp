/*
 * Feeds a table of input events to receiverOf, which names who takes an event: a control, the
 * background, a key handler, a menu item, a way of closing the window, or nobody. Each row serves
 * two tests, one for the delivery itself and one for its record, which is printed, read back and
 * delivered again. The fixture shows the row's screen and lets the row change it before either
 * test body runs. Further tests cover a null screen, hit boxes measured by the caller, and the
 * button to draw pressed.
 */
#include "host/Delivery.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flow/ScreenFlow.h"
#include "record/Print.h"
#include "record/Script.h"
#include "support/FakeHost.h"

namespace omok {
namespace {

using testing::FakeHost;
using To = Delivery::To;

// Rows are filled by position, so a row that needs `before` must first spell out the name and the
// code, as the disabled control's row does with "" and 0. The defaults stand for a delivery
// without name or code on a shown screen.
struct DeliveryCase {
  const char* what;
  FormId form;
  Input input;
  To to;
  std::string name = {};
  int code = 0;
  // May stay empty: SetUp tests it first, because calling an empty std::function throws.
  std::function<void(Screen&)> before = {};  // changes the screen first
  // Goes straight to receiverOf as its second argument. The flow shows the screen in either case,
  // so false tests the argument alone.
  bool shown = true;
};

// The title's start area is 145 by 37 from (522, 120); its icon takes no clicks.
const DeliveryCase kCases[] = {
    {"a press on a control clicks it", FormId::Title, {.x = 530, .y = 130}, To::Control, "start"},
    {"only the main button clicks", FormId::Title, {.x = 530, .y = 130, .mainButton = false}, To::Nobody},
    {"a press beside every control is the background's, any button",
     FormId::Title,
     {.x = 10, .y = 300, .mainButton = false},
     To::Background},
    {"a disabled control swallows a press",
     FormId::Title,
     {.x = 530, .y = 130},
     To::Nobody,
     "",
     0,
     [](Screen& s) { s.findControl("start")->enabled = false; }},
    {"a hidden control lets a press through",
     FormId::Title,
     {.x = 530, .y = 130},
     To::Background,
     "",
     0,
     [](Screen& s) { s.findControl("start")->visible = false; }},
    {"a screen not shown takes nothing", FormId::Title, {.x = 530, .y = 130}, To::Nobody, "", 0, {}, false},
    {"a click by name",
     FormId::Title,
     {.kind = Input::Kind::ControlClick, .name = "start"},
     To::Control,
     "start"},
    {"a click by name on a disabled control",
     FormId::Title,
     {.kind = Input::Kind::ControlClick, .name = "start"},
     To::Nobody,
     "",
     0,
     [](Screen& s) { s.findControl("start")->enabled = false; }},
    {"a click by name on a control that takes none goes to the background",
     FormId::Title,
     {.kind = Input::Kind::ControlClick, .name = "Image1"},
     To::Background},
    {"a key down", FormId::Title, {.kind = Input::Kind::KeyDown, .code = 13}, To::KeyDown, "", 13},
    {"a key without a code is no press",
     FormId::Title,
     {.kind = Input::Kind::KeyDown, .code = 0},
     To::Nobody},
    {"its release still counts", FormId::Title, {.kind = Input::Kind::KeyUp, .code = 0}, To::KeyUp, "", 0},
    {"a menu item the screen has",
     FormId::Game,
     {.kind = Input::Kind::Menu, .name = "처음"},
     To::Menu,
     "처음"},
    {"a menu item it lacks", FormId::Title, {.kind = Input::Kind::Menu, .name = "처음"}, To::Nobody},
    {"the close box of a window without one",
     FormId::Title,
     {.kind = Input::Kind::CloseBox},
     To::Nobody,
     "",
     0,
     [](Screen& s) { s.window.closeBox = false; }},
    {"the close box",
     FormId::Title,
     {.kind = Input::Kind::CloseBox},
     To::CloseBox,
     "",
     0,
     [](Screen& s) { s.window.closeBox = true; }},
    {"the desktop closes a window with a close box: its close box",
     FormId::Title,
     {.kind = Input::Kind::DesktopClose},
     To::CloseBox,
     "",
     0,
     [](Screen& s) { s.window.closeBox = true; }},
    {"the desktop closes a window without one",
     FormId::Title,
     {.kind = Input::Kind::DesktopClose},
     To::DesktopClose,
     "",
     0,
     [](Screen& s) { s.window.closeBox = false; }},
};

// The case's screen shown, changed as the case says.
class DeliveryTest : public ::testing::TestWithParam<DeliveryCase> {
 protected:
  // The screen is fetched after show, which brings it up. A failed assertion here keeps the test
  // body from running with a null pointer. Every row gets its own fixture, so a control disabled
  // by one row is enabled again in the next.
  void SetUp() override {
    flow.show(c.form);
    screen = flow.screen(c.form);
    ASSERT_NE(screen, nullptr);
    if (c.before) c.before(*screen);
  }

  const DeliveryCase& c = GetParam();
  // Declared before the flow, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  FakeHost host;
  ScreenFlow flow{host};
  Screen* screen = nullptr;
};

TEST_P(DeliveryTest, TheEventReachesWhomTheRuleNames) {
  const Delivery d = receiverOf(screen, c.shown, c.input);
  EXPECT_EQ(d.to, c.to) << c.what;
  EXPECT_EQ(d.name, c.name) << c.what;
  EXPECT_EQ(d.code, c.code) << c.what;
}

// A session's record, replayed, must reach whom the player reached: the line written for a
// delivery, read back, stands for an event that the same rule delivers alike.
TEST_P(DeliveryTest, ItsRecordReplayedReachesTheSame) {
  // The record is made from the delivery and not from the input. The press at (530, 130) is
  // written down as a delivery to "start", so the replayed input may be another kind of event as
  // long as it ends at the same receiver.
  const Delivery d = receiverOf(screen, c.shown, c.input);
  // Without a receiver there is nothing to record, so these rows end here and pass.
  if (!d) return;
  const std::string line = record::printCommand(record::Command::delivered(c.form, d));
  const std::optional<record::Command> read = record::Script(line).next();
  ASSERT_TRUE(read.has_value()) << line;
  const std::optional<Input> replayed = read->input();
  ASSERT_TRUE(replayed.has_value()) << line;
  // The screen is looked up by the form read from the line, so a wrongly recorded form shows up
  // here too. Receiver, name and code must all match.
  EXPECT_EQ(receiverOf(flow.screen(read->form), c.shown, *replayed), d) << c.what << ": " << line;
}

// The rows get no test names of their own, which is why the checks print c.what.
INSTANTIATE_TEST_SUITE_P(Rules, DeliveryTest, ::testing::ValuesIn(kCases));

// The shown argument is true here, so the null pointer alone must be enough to refuse the key.
TEST(Delivery, NoScreenTakesNothing) {
  EXPECT_FALSE(receiverOf(nullptr, true, {.kind = Input::Kind::KeyDown, .code = 13}));
}

TEST(Delivery, AMeasuredLabelTakesPressesWhereItsTextLies) {
  FakeHost host;
  ScreenFlow flow{host};
  flow.show(FormId::Title);
  const Screen* screen = flow.screen(FormId::Title);
  // As if the platform measured the start area ten pixels wider than its own box.
  const auto wider = [](const Control& c) {
    // The area starts at 522 and is 145 wide, so it ends at 667 and a press at 670 misses it. Ten
    // pixels more move the end to 677, and the same press hits. Without a measuring function the
    // press falls to the background.
    HitBox b = boxOf(c);
    if (c.name == "start") b.width += 10;
    return b;
  };
  EXPECT_EQ(receiverOf(screen, true, {.x = 670, .y = 130}, wider).name, "start");
  EXPECT_EQ(receiverOf(screen, true, {.x = 670, .y = 130}).to, To::Background);
}

TEST(Delivery, OnlyAClickedButtonIsDrawnPressed) {
  FakeHost host;
  ScreenFlow flow{host};
  flow.show(FormId::Game);
  const Screen* game = flow.screen(FormId::Game);
  const Control* button = nullptr;
  // Takes the first button of the screen, whichever it is, so the test does not depend on a
  // button's name.
  for (const Control& c : game->controls)
    if (c.kind == ControlKind::Button && button == nullptr) button = &c;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(pressedButton(*game, {To::Control, button->name}), button->name);
  EXPECT_EQ(pressedButton(*game, {To::Control, "a(0)"}), "");  // a board cell is a picture
  EXPECT_EQ(pressedButton(*game, {To::Background}), "");
}

}  // namespace
}  // namespace omok
