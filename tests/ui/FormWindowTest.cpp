/*
 * Drives a form window through Qt and checks its pixels, size, flags and the events it sends to
 * the screen behind it. The fixture chains a host, a flow and a recording screen: a test changes
 * the screen's window, controls or surface, lets the view catch up, then grabs the canvas or reads
 * screen.events. draw() syncs the view by itself, while the input tests call show() first. The
 * expectations rest on the recording screen's defaults, a blue window of 160 by 120. Label tests
 * also hold the drawing against the host's own text layout, and the last tests check what is
 * repainted after a dispatched event.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <functional>

#include "UiSupport.h"
#include "host/KeyCodes.h"
#include "host/TextLayout.h"
#include "ui/windows/Drawing.h"
#include "ui/windows/FontMeasure.h"
#include "ui/windows/FormWindow.h"

namespace omok {
namespace {

using test::makeControl;
using test::near;
using test::writeIcon;

class FormWindowTest : public testing::Test {
 protected:
  FormWindowTest() : host(dir.path()), flow(host), screen(flow.create()) {}

  // Valid only while the host has a view for this screen's id.
  FormWindow& view() { return *host.view(screen.id()); }
  // Syncing first brings the view up to the screen's present state, so a test can change the
  // screen and draw at once, without show() or a dispatched event.
  QImage draw() {
    view().syncWindow();
    return view().canvas()->grab().toImage();
  }
  void show() {
    flow.show();
    QApplication::processEvents();
  }
  // Points are in canvas coordinates, the same ones the controls are placed in, so a menu bar
  // above the canvas does not shift them.
  void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(view().canvas(), button, Qt::NoModifier, at);
    QTest::mouseRelease(view().canvas(), button, Qt::NoModifier, at);
  }

  // The order of these members matters: the host is built from the folder's path, the flow from
  // the host, and the screen by the flow, so each is declared after what it needs.
  QTemporaryDir dir;
  QtHost host;
  test::HandFlow flow;
  test::RecordingScreen& screen;
};

TEST_F(FormWindowTest, DrawsBackgroundThenSurfaceThenControlsInOrder) {
  DrawOp red{DrawOp::Kind::FillRect, 0, 0, 40, 120, {255, 0, 0}, {}, 0, 0};
  screen.surface = {red};
  // under covers 50 to 79 by 10 to 39 and over covers 60 to 89 by 20 to 49, so (52, 12) lies in
  // the first alone and (70, 30) in both.
  Control under = makeControl("under", ControlKind::Bar, 50, 10, 30, 30);
  under.background = {255, 255, 0};
  Control over = makeControl("over", ControlKind::Bar, 60, 20, 30, 30);
  over.background = {0, 255, 0};
  screen.add(under);
  screen.add(over);
  // Visible, this bar would cover the bottom 20 rows, so red at (10, 110) shows that it was left
  // out.
  Control hidden = makeControl("hidden", ControlKind::Bar, 0, 100, 160, 20);
  hidden.visible = false;
  screen.add(hidden);
  const QImage img = draw();
  EXPECT_EQ(img.size(), QSize(160, 120));
  EXPECT_EQ(img.pixelColor(10, 60), QColor(255, 0, 0));    // surface
  EXPECT_EQ(img.pixelColor(150, 5), QColor(0, 0, 255));    // background
  EXPECT_EQ(img.pixelColor(52, 12), QColor(255, 255, 0));  // first control
  EXPECT_EQ(img.pixelColor(70, 30), QColor(0, 255, 0));    // the later one lies on top
  EXPECT_EQ(img.pixelColor(10, 110), QColor(255, 0, 0));   // a hidden control draws nothing
}

TEST_F(FormWindowTest, SurfaceFollowsItsOperationsAsTheyGrowAndAreReplaced) {
  draw();
  // Added after the first drawing: drawn on top of what was there.
  screen.surface.push_back({DrawOp::Kind::FillRect, 0, 0, 80, 120, {255, 0, 0}, {}, 0, 0});
  EXPECT_EQ(draw().pixelColor(10, 10), QColor(255, 0, 0));
  screen.surface.push_back({DrawOp::Kind::FillRect, 100, 0, 10, 10, {0, 255, 0}, {}, 0, 0});
  QImage img = draw();
  EXPECT_EQ(img.pixelColor(10, 10), QColor(255, 0, 0));  // what was drawn stays
  EXPECT_EQ(img.pixelColor(105, 5), QColor(0, 255, 0));
  // A list started afresh forgets what the old one drew.
  screen.surface = {{DrawOp::Kind::FillRect, 0, 60, 10, 10, {255, 255, 255}, {}, 0, 0}};
  img = draw();
  // Green until now. The list shrank from two operations to one, so a view that only drew newly
  // added operations would keep the green square.
  EXPECT_EQ(img.pixelColor(105, 5), QColor(0, 0, 255));
  EXPECT_EQ(img.pixelColor(5, 65), QColor(255, 255, 255));
  // A new background colour repaints the surface with it.
  screen.window.background = {0, 0, 0};
  EXPECT_EQ(draw().pixelColor(150, 110), QColor(0, 0, 0));
}

TEST_F(FormWindowTest, BlitCopiesOneRectangleOfAPicture) {
  QImage strip(96, 32, QImage::Format_RGB32);
  strip.fill(QColor(255, 0, 0));
  for (int y = 0; y < 32; ++y)
    for (int x = 32; x < 64; ++x) strip.setPixelColor(x, y, QColor(0, 255, 0));
  ASSERT_TRUE(strip.save(dir.filePath("strip.png")));
  // Of the three 32-pixel tiles only the middle one is green, and the source offset of 32 picks
  // it. The target ends at (131, 81), which is still green. The name differs from the saved file
  // in case, so the lookup has to ignore case.
  screen.surface = {{DrawOp::Kind::Blit, 100, 50, 32, 32, {}, "STRIP.png", 32, 0}};
  const QImage img = draw();
  EXPECT_EQ(img.pixelColor(101, 51), QColor(0, 255, 0));
  EXPECT_EQ(img.pixelColor(131, 81), QColor(0, 255, 0));
  EXPECT_EQ(img.pixelColor(133, 60), QColor(0, 0, 255));  // nothing beyond the rectangle
}

TEST_F(FormWindowTest, PicturesAtTheirOwnSizeStretchedOrAsPlaceholder) {
  writeIcon(dir.filePath("p.ico"), {{16, QColor(255, 0, 0)}});
  Control own = makeControl("own", ControlKind::Picture, 10, 10, 40, 40);
  own.picture = "P.ico";
  own.background = {255, 255, 255};
  Control stretched = makeControl("stretched", ControlKind::Picture, 60, 10, 40, 40);
  stretched.picture = "p.ico";
  stretched.stretch = true;
  Control bare = makeControl("bare", ControlKind::Picture, 10, 70, 40, 40);
  bare.picture = "p.ico";
  bare.transparent = true;
  Control missing = makeControl("missing", ControlKind::Picture, 110, 70, 33, 33);
  missing.picture = "nothing.ico";
  for (const Control& c : {own, stretched, bare, missing}) screen.add(c);
  // The screen is drawn twice while stderr is captured, yet one line is expected: a missing
  // picture is reported once, not at every drawing.
  testing::internal::CaptureStderr();
  const QImage img = draw();
  draw();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(img.pixelColor(12, 12), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(30, 30), QColor(255, 255, 255));  // own size; its box around it
  EXPECT_EQ(img.pixelColor(98, 48), QColor(255, 0, 0));      // stretched to the box
  EXPECT_EQ(img.pixelColor(12, 72), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(40, 100), QColor(0, 0, 255));  // transparent: the window shows through
  // Magenta marks the picture that could not be found, so a missing file shows on the screen
  // instead of leaving a gap.
  EXPECT_EQ(img.pixelColor(111, 71), QColor(255, 0, 255));
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(FormWindowTest, FractionalBarsAreRoundedNotTruncated) {
  // A width of 12.75 rounds to 13, so column 12 is painted; truncation would stop at column 11. A
  // height of 10/3 rounds to 3, so row 2 is painted and row 4 is not.
  Control bar = makeControl("bar", ControlKind::Bar, 0, 0, 12.75, 10.0 / 3.0);
  bar.background = {255, 192, 192};
  screen.add(bar);
  const QImage img = draw();
  EXPECT_EQ(img.pixelColor(12, 1), QColor(255, 192, 192));
  EXPECT_EQ(img.pixelColor(14, 1), QColor(0, 0, 255));
  EXPECT_EQ(img.pixelColor(5, 2), QColor(255, 192, 192));
  EXPECT_EQ(img.pixelColor(5, 4), QColor(0, 0, 255));
}

TEST_F(FormWindowTest, LabelsGrowToTheirTextAndBreakLinesAtCrOrLf) {
  auto label = [](std::string text, bool autoSize) {
    Control c = makeControl("l", ControlKind::Label, 10, 10, 20, 10);
    c.text = std::move(text);
    c.autoSize = autoSize;
    c.font = Font{"굴림", 12, false};
    return c;
  };
  // Twelve points are 16 pixels at 96 dpi, so a single line is at least 16 high and stays below
  // 32, where a second line would begin.
  const QRectF one = controlBox(label("가나다라마바사", true));
  EXPECT_GT(one.width(), 60);
  EXPECT_GE(one.height(), 16);
  EXPECT_LT(one.height(), 32);
  for (const char* broken : {"가나다\r라마바사", "가나다\n라마바사", "가나다\r\n라마바사"}) {
    // CR followed by LF has to count as one break. Taken as two it would add an empty third row,
    // at least 16 pixels more, far outside the tolerance of 4.
    const QRectF two = controlBox(label(broken, true));
    EXPECT_NEAR(two.height(), 2 * one.height(), 4) << broken;
    EXPECT_LT(two.width(), one.width()) << broken;
  }
  // Without autoSize the box stays as given, even though the text is far wider than 20 pixels.
  EXPECT_EQ(controlBox(label("가나다라마바사", false)), QRectF(10, 10, 20, 10));
  Control wrapped = label("가나다 라마바 사아자 차카타", true);
  // With word wrap the given width is kept and only the height grows. Twenty pixels hold about one
  // 16-pixel syllable, so the words themselves break and the label needs well over three rows.
  wrapped.wordWrap = true;
  EXPECT_EQ(controlBox(wrapped).width(), 20);
  EXPECT_GT(controlBox(wrapped).height(), 3 * one.height());
}

// The desktop draws a label where the host's layout puts it and breaks its lines where the
// layout does: each line's ink within its own row, no ink where the layout has no line.
TEST_F(FormWindowTest, LabelsAreDrawnAsTheHostLaysThemOut) {
  struct Case {
    const char* text;
    double width;
    bool wordWrap;
    Align align;
  } cases[] = {
      {"가나다 라마바사아자", 60, true, Align::Left},  // a word too wide alone breaks inside
      {"가나\t다라 마바", 50, true, Align::Center},
      {"가나다\r\n\r\n라마", 80, false, Align::Left},  // an empty line keeps its row
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    // Each case starts without controls, as the ink of an earlier label would be taken for this
    // one's.
    screen.controls.clear();
    Control c = makeControl("l", ControlKind::Label, 10, 10, k.width, 10);
    c.text = k.text;
    c.autoSize = true;
    c.wordWrap = k.wordWrap;
    c.align = k.align;
    c.font = Font{"굴림", 12, false};
    c.foreground = {0, 0, 0};
    c.background = {255, 255, 255};
    screen.add(c);
    FontMeasure measure;
    // The layout uses the desktop's font measure, so its box can be compared exactly with
    // controlBox and its rows with the drawn ink.
    const LabelLayout layout = labelLayout(c, measure);
    ASSERT_GE(layout.lines.size(), 2u);
    EXPECT_EQ(controlBox(c), QRectF(layout.box.left, layout.box.top, layout.box.width, layout.box.height));
    const QImage img = draw();
    // Black text on white, the window's blue around.
    const auto inkAt = [&](int x, int y) {
      const QRgb p = img.pixel(x, y);
      return qRed(p) < 128 && qGreen(p) < 128 && qBlue(p) < 128;
    };
    // The 20 extra rows catch ink below the last line. The scan starts at y = 10, so rows + 10 has
    // to stay within the image's height of 120 when cases are added.
    const int rows = static_cast<int>(layout.lines.size() * layout.lineHeight) + 20;
    for (int row = 0; row < rows; ++row) {
      bool ink = false;
      for (int x = 0; x < 160 && !ink; ++x) ink = inkAt(x, 10 + row);
      if (!ink) continue;
      const auto line = static_cast<std::size_t>(row / layout.lineHeight);
      ASSERT_LT(line, layout.lines.size()) << "ink below the last line, at row " << row;
      EXPECT_FALSE(layout.lines[line].empty()) << "ink in the row of an empty line, at row " << row;
    }
    // The other direction: a line with text must leave ink in its own rows. More than four inked
    // rows are asked for, so that a slight overhang from a neighbouring line does not pass for it.
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      if (layout.lines[i].empty()) continue;
      int inkRows = 0;
      for (int y = 0; y < static_cast<int>(layout.lineHeight); ++y)
        for (int x = 0; x < 160; ++x)
          if (inkAt(x, 10 + static_cast<int>(static_cast<double>(i) * layout.lineHeight) + y)) {
            ++inkRows;
            break;
          }
      EXPECT_GT(inkRows, 4) << "line " << i << " \"" << layout.lines[i] << "\" not drawn in its row";
    }
  }
}

TEST_F(FormWindowTest, LabelDrawsItsTextInItsColourOnItsBackgroundUnlessTransparent) {
  Control solid = makeControl("solid", ControlKind::Label, 0, 0, 80, 40);
  // Filled squares give many pixels of the pure text colour. The counts compare colours exactly,
  // so blended pixels at antialiased edges do not count.
  solid.text = "■■";
  solid.foreground = {255, 255, 0};
  solid.background = {0, 0, 0};
  solid.font = Font{"굴림", 18, true};
  // The copy keeps the black background colour, so finding no black in rows 60 to 99 shows that a
  // transparent label ignores it.
  Control clear = solid;
  clear.name = "clear";
  clear.top = 60;
  clear.transparent = true;
  screen.add(solid);
  screen.add(clear);
  const QImage img = draw();
  auto count = [&](int top, QColor colour) {
    int n = 0;
    for (int y = top; y < top + 40; ++y)
      for (int x = 0; x < 80; ++x) n += img.pixelColor(x, y) == colour;
    return n;
  };
  EXPECT_GT(count(0, QColor(255, 255, 0)), 50);
  EXPECT_GT(count(0, QColor(0, 0, 0)), 500);
  EXPECT_GT(count(60, QColor(255, 255, 0)), 50);
  EXPECT_EQ(count(60, QColor(0, 0, 0)), 0);
}

TEST_F(FormWindowTest, DisabledButtonsAreGreyed) {
  Control b = makeControl("b", ControlKind::Button, 10, 10, 60, 40);
  b.text = "게임 끝";
  b.foreground = {0, 0, 0};
  b.background = {255, 255, 192};
  b.font = Font{"굴림", 12, true};
  // Changes go through the reference that add returns, as that is the control the screen draws;
  // switching it off below shows in the next draw().
  Control& button = screen.add(b);
  auto inks = [&](QColor colour) {
    const QImage img = draw();
    int n = 0;
    // The scan stays 4 pixels inside the box of 10 to 69 by 10 to 49, so that the button's edge is
    // not counted as text.
    for (int y = 14; y < 46; ++y)
      for (int x = 14; x < 66; ++x) n += img.pixelColor(x, y) == colour;
    return n;
  };
  EXPECT_GT(inks(QColor(0, 0, 0)), 20);
  EXPECT_EQ(inks(QColor(128, 128, 128)), 0);
  button.enabled = false;
  // Grey has to replace the text colour rather than join it: no black may remain once the button
  // is off.
  EXPECT_EQ(inks(QColor(0, 0, 0)), 0);
  EXPECT_GT(inks(QColor(128, 128, 128)), 20);
}

TEST_F(FormWindowTest, ClicksGoToTheTopmostClickableControlOrTheBackground) {
  screen.add(makeControl("low", ControlKind::Picture, 0, 0, 100, 100));
  screen.add(makeControl("high", ControlKind::Picture, 50, 50, 50, 50));
  Control off = makeControl("off", ControlKind::Button, 0, 0, 20, 20);
  off.enabled = false;
  screen.add(off);
  // Lies over low at (5, 90). Not being clickable, it lets the click pass to the control beneath,
  // while the disabled button stops a click without reporting it.
  Control through = makeControl("through", ControlKind::Bar, 0, 80, 20, 20);
  through.clickable = false;
  screen.add(through);
  Control gone = makeControl("gone", ControlKind::Picture, 120, 0, 40, 40);
  gone.visible = false;
  screen.add(gone);
  show();
  struct Case {
    QPoint at;
    Qt::MouseButton button;
    std::vector<std::string> events;
  };
  // Later controls lie above earlier ones, so (60, 60), inside both pictures, goes to high. A
  // right click is reported on the background but gives no event over a control.
  const std::vector<Case> cases{
      {{60, 60}, Qt::LeftButton, {"click high"}},
      {{40, 40}, Qt::LeftButton, {"click low"}},
      {{5, 5}, Qt::LeftButton, {}},  // a disabled control swallows the click
      {{5, 90}, Qt::LeftButton, {"click low"}},
      {{130, 10}, Qt::LeftButton, {"background"}},
      {{130, 110}, Qt::RightButton, {"background"}},
      {{60, 60}, Qt::RightButton, {}},
      // A control takes its left and top edges, not its right and bottom ones.
      {{50, 50}, Qt::LeftButton, {"click high"}},
      {{49, 60}, Qt::LeftButton, {"click low"}},
      {{99, 99}, Qt::LeftButton, {"click high"}},
      {{100, 60}, Qt::LeftButton, {"background"}},
      {{60, 100}, Qt::LeftButton, {"background"}},
  };
  for (const Case& c : cases) {
    screen.events.clear();
    press(c.at, c.button);
    EXPECT_EQ(screen.events, c.events) << c.at.x() << "," << c.at.y();
  }
}

TEST_F(FormWindowTest, KeysArriveAsDesktopKeyCodes) {
  show();
  struct Case {
    Qt::Key key;
    const char* text;
    int code;
  };
  // Letters give the code of their capital whatever case the text has: "s" gives 83 and "D" gives
  // 68. Tab has to arrive as 9 instead of being spent on moving the focus, which is Qt's usual use
  // of it.
  for (Case c : {Case{Qt::Key_Return, "\r", 13}, Case{Qt::Key_Enter, "\r", 13}, Case{Qt::Key_Space, " ", 32},
                 Case{Qt::Key_Escape, "", 27}, Case{Qt::Key_A, "a", 65}, Case{Qt::Key_S, "s", 83},
                 Case{Qt::Key_D, "D", 68}, Case{Qt::Key_7, "7", 55}, Case{Qt::Key_Tab, "\t", 9},
                 Case{Qt::Key_Left, "", 37}}) {
    screen.events.clear();
    QKeyEvent down(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromUtf8(c.text));
    QKeyEvent up(QEvent::KeyRelease, c.key, Qt::NoModifier, QString::fromUtf8(c.text));
    QApplication::sendEvent(&view(), &down);
    QApplication::sendEvent(&view(), &up);
    const std::string n = std::to_string(c.code);
    EXPECT_EQ(screen.events, (std::vector<std::string>{"down " + n, "up " + n})) << c.text;
  }
}

TEST_F(FormWindowTest, EveryKeyReleaseReachesTheScreenWithItsCodeOrZero) {
  show();
  struct Case {
    Qt::Key key;
    int code;
  };
  // The last two keys have no code and give "up 0" alone, where NumLock gives "down 144" and then
  // "up 144".
  for (Case c : {Case{Qt::Key_NumLock, 144}, Case{Qt::Key_ScrollLock, 145}, Case{Qt::Key_Menu, 93},
                 Case{Qt::Key_Meta, 91}, Case{Qt::Key_Hangul, 21}, Case{Qt::Key_Hangul_Hanja, 25},
                 Case{Qt::Key_Print, 44}, Case{Qt::Key_VolumeMute, 173}, Case{Qt::Key_VolumeDown, 174},
                 Case{Qt::Key_VolumeUp, 175}, Case{Qt::Key_MediaNext, 176}, Case{Qt::Key_MediaPrevious, 177},
                 Case{Qt::Key_MediaStop, 178}, Case{Qt::Key_MediaPlay, 179}, Case{Qt::Key_LaunchMail, 0},
                 Case{Qt::Key_unknown, 0}}) {
    screen.events.clear();
    QKeyEvent down(QEvent::KeyPress, c.key, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, c.key, Qt::NoModifier);
    QApplication::sendEvent(&view(), &down);
    QApplication::sendEvent(&view(), &up);
    const std::string n = std::to_string(c.code);
    // A key without a code has no press to report, but its release still counts.
    const std::vector<std::string> want =
        c.code != 0 ? std::vector<std::string>{"down " + n, "up " + n} : std::vector<std::string>{"up 0"};
    EXPECT_EQ(screen.events, want) << c.key;
  }
}

TEST_F(FormWindowTest, HeldKeysRepeatTheirPressOnly) {
  show();
  // While a key is held, Qt can send pairs of release and press marked as repeats. Of the six
  // events sent here the two repeated releases are dropped, which leaves three presses and the
  // final release.
  auto send = [&](QEvent::Type type, bool repeat) {
    QKeyEvent e(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
    QApplication::sendEvent(&view(), &e);
  };
  send(QEvent::KeyPress, false);
  send(QEvent::KeyRelease, true);
  send(QEvent::KeyPress, true);
  send(QEvent::KeyRelease, true);
  send(QEvent::KeyPress, true);
  send(QEvent::KeyRelease, false);
  EXPECT_EQ(screen.events, (std::vector<std::string>{"down 32", "down 32", "down 32", "up 32"}));
}

TEST_F(FormWindowTest, MenusSitAboveTheClientAreaAndSendTheirItemNames) {
  // Each entry holds a name, a caption and its sub-items. The caption is what the menu shows, the
  // name what the event carries: choosing 처음부터 sends "menu 처음".
  screen.menus = {{"menu", "게임", {{"new", "새게임", {{"처음", "처음부터", {}}}}, {"mini", "미니게임", {}}}},
                  {"about", "About", {}}};
  show();
  QMenuBar* bar = view().menuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(view().canvas()->size(), QSize(160, 120));
  EXPECT_GT(view().canvas()->y(), 0);
  EXPECT_GE(view().canvas()->y(), bar->height());
  // The menu bar adds to the window's height and takes nothing from the canvas, which keeps its
  // 120 rows.
  EXPECT_EQ(view().height(), view().canvas()->y() + 120);
  // Find an item by its caption anywhere in the tree and choose it.
  std::function<QAction*(const QList<QAction*>&, const QString&)> find =
      [&](const QList<QAction*>& actions, const QString& text) -> QAction* {
    for (QAction* a : actions) {
      if (a->text() == text) return a;
      if (a->menu() != nullptr)
        if (QAction* inner = find(a->menu()->actions(), text)) return inner;
    }
    return nullptr;
  };
  // The three cases lie at different depths: an item of a submenu, an item of a menu, and About,
  // which has no items, so its entry on the bar is itself the command.
  for (auto [caption, event] : {std::pair{"처음부터", "menu 처음"}, std::pair{"미니게임", "menu mini"},
                                std::pair{"About", "menu about"}}) {
    QAction* action = find(bar->actions(), QString::fromUtf8(caption));
    ASSERT_NE(action, nullptr) << caption;
    screen.events.clear();
    // trigger fires the action without opening its menu, so no popup has to be handled.
    action->trigger();
    EXPECT_EQ(screen.events, std::vector<std::string>{event});
  }
  EXPECT_EQ(find(bar->actions(), QStringLiteral("새게임"))->menu()->actions().size(), 1);
}

TEST_F(FormWindowTest, WindowFollowsItsSpec) {
  screen.window.left = 30;
  screen.window.top = 40;
  show();
  EXPECT_EQ(view().windowTitle(), QStringLiteral("시험"));
  EXPECT_EQ(view().geometry().topLeft(), QPoint(30, 40));
  EXPECT_EQ(view().menuBar(), nullptr);
  EXPECT_EQ(view().canvas()->geometry(), QRect(0, 0, 160, 120));
  EXPECT_FALSE(view().windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(view().windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(view().windowFlags() & Qt::WindowMaximizeButtonHint);
  // Changes to the spec reach the window at the next syncWindow, not when they are assigned.
  screen.window.closeBox = true;
  screen.window.left = 50;
  screen.window.width = 200;
  view().syncWindow();
  EXPECT_TRUE(view().windowFlags() & Qt::WindowCloseButtonHint);
  // Qt hides a widget when its window flags are changed, so the view has to show itself again
  // after such a sync.
  EXPECT_TRUE(view().isVisible());
  EXPECT_EQ(view().canvas()->size(), QSize(200, 120));
  EXPECT_EQ(view().geometry().topLeft(), QPoint(50, 40));
  screen.window.frameless = true;
  view().syncWindow();
  EXPECT_TRUE(view().windowFlags() & Qt::FramelessWindowHint);
}

// The window is placed at its whole size before it maps, though its canvas shows only after,
// so that it never maps at another size and grows.
TEST_F(FormWindowTest, AWindowHasItsWholeSizeBeforeItMaps) {
  screen.window.width = 200;
  // Synced without show(), so the size is checked while the window is still unmapped.
  view().syncWindow();
  EXPECT_EQ(view().size(), QSize(200, 120));
  show();
  EXPECT_EQ(view().size(), QSize(200, 120));
  EXPECT_TRUE(view().canvas()->isVisible());
  EXPECT_EQ(view().canvas()->geometry(), QRect(0, 0, 200, 120));
}

// A task bar names a window by its title, and one without a title by the program's file name.
TEST_F(FormWindowTest, AWindowWithoutATitleShowsTheGamesName) {
  screen.window.title.clear();
  show();
  EXPECT_EQ(view().windowTitle(), QStringLiteral("토롱오목"));
  screen.window.title = "시험";
  view().syncWindow();
  EXPECT_EQ(view().windowTitle(), QStringLiteral("시험"));
  screen.window.title.clear();
  view().syncWindow();
  EXPECT_EQ(view().windowTitle(), QStringLiteral("토롱오목"));
}

TEST_F(FormWindowTest, AWindowOutOfTheTaskBarIsAToolWindow) {
  show();
  // Window types are values within the mask, not single flags. Qt::Tool contains the bit of
  // Qt::Window, so testing that bit without the mask would hold for both.
  EXPECT_EQ(view().windowFlags() & Qt::WindowType_Mask, Qt::Window);
  screen.window.frameless = true;
  screen.window.taskbar = false;
  view().syncWindow();
  EXPECT_EQ(view().windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(view().windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(view().isVisible());
  screen.window.taskbar = true;
  view().syncWindow();
  EXPECT_EQ(view().windowFlags() & Qt::WindowType_Mask, Qt::Window);
}

TEST_F(FormWindowTest, CloseBoxGoesToTheScreenOtherwiseTheProgramEnds) {
  screen.window.closeBox = true;
  show();
  // With a close box the request goes to the screen and the window stays open, leaving the
  // decision there. Without one there is no screen event to send, and a close ends the program.
  view().close();
  EXPECT_EQ(screen.events, std::vector<std::string>{"closebox"});
  EXPECT_TRUE(view().isVisible());
  EXPECT_FALSE(host.ended());
  screen.window.closeBox = false;
  view().syncWindow();
  view().close();
  EXPECT_TRUE(host.ended());
}

TEST_F(FormWindowTest, TooltipsComeFromTheControlUnderTheMouse) {
  Control tip = makeControl("tip", ControlKind::TextBox, 10, 10, 30, 20);
  tip.tooltip = "가로";
  screen.add(tip);
  Control silent = makeControl("silent", ControlKind::TextBox, 60, 10, 30, 20);
  screen.add(silent);
  show();
  auto hover = [&](QPoint at) {
    // Sending the help event directly spares the test Qt's delay before a tooltip appears.
    QHelpEvent e(QEvent::ToolTip, at, view().canvas()->mapToGlobal(at));
    QApplication::sendEvent(view().canvas(), &e);
    QApplication::processEvents();
  };
  hover({20, 20});
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("가로"));
  hover({70, 20});
  test::waitMs(400);  // a tooltip fades out
  // Fails only when the old text is still showing; a tooltip that is hidden or holds another text
  // passes.
  EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text() == QStringLiteral("가로"));
}

// The same key gives the same code on the desktop and on the page.
TEST(KeyCodes, AKeyGivesTheCodeThePageGivesIt) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* pageCode;
    int legacy;
  } cases[] = {
      {Qt::Key_A, Qt::NoModifier, "KeyA", 65},        {Qt::Key_Z, Qt::ShiftModifier, "KeyZ", 90},
      {Qt::Key_0, Qt::NoModifier, "Digit0", 48},      {Qt::Key_9, Qt::NoModifier, "Digit9", 57},
      {Qt::Key_0, Qt::KeypadModifier, "Numpad0", 96}, {Qt::Key_7, Qt::KeypadModifier, "Numpad7", 103},
      {Qt::Key_Return, Qt::NoModifier, "Enter", 13},  {Qt::Key_Enter, Qt::KeypadModifier, "NumpadEnter", 13},
      {Qt::Key_Escape, Qt::NoModifier, "Escape", 27}, {Qt::Key_Space, Qt::NoModifier, "Space", 32},
  };
  // Qt reports both zero keys as Key_0, so the keypad modifier alone tells Numpad0 from Digit0.
  for (const Case& k : cases) {
    const QKeyEvent e(QEvent::KeyPress, k.key, k.modifiers);
    EXPECT_EQ(FormWindow::keyCode(e), keyCodeOfPageKey(k.pageCode, k.legacy)) << k.pageCode;
    // Equality alone would also hold if both sides knew no code and gave 0.
    EXPECT_NE(FormWindow::keyCode(e), 0) << k.pageCode;
  }
}

TEST(KeyCodes, LettersOfAnotherLayoutStillGiveTheirLatinKey) {
  // Hangul input: the key reports no Latin letter, the key's own symbol does.
  QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 0, 's', 0, QStringLiteral("ㄴ"));
  // The native key value is a small s, 115, and has to become the code of the capital, 83, the
  // same as on a Latin layout.
  EXPECT_EQ(FormWindow::keyCode(e), 83);
}

// After an event only the controls whose look changed are drawn again, and the window still
// shows the whole new state.
TEST_F(FormWindowTest, AnEventRedrawsOnlyWhatItChanged) {
  Control left = makeControl("left", ControlKind::Bar, 10, 10, 20, 20);
  left.background = {255, 0, 0};
  Control right = makeControl("right", ControlKind::Bar, 100, 10, 20, 20);
  right.background = {0, 255, 0};
  Control& l = screen.add(left);
  screen.add(right);
  show();
  // Paints are counted only after the window is exposed, as the first paints of a new window would
  // otherwise fall into the count.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view()));
  FormCanvas& canvas = *view().canvas();
  host.dispatch([] {});  // the view learns what it shows
  QApplication::processEvents();
  const int paints = canvas.paintCount();
  host.dispatch([] {});  // an event that changes nothing
  QApplication::processEvents();
  EXPECT_EQ(canvas.paintCount(), paints);
  host.dispatch([&] { l.background = {255, 255, 0}; });
  QApplication::processEvents();
  EXPECT_EQ(canvas.paintCount(), paints + 1);
  // The bar covers 10 to 29 in both directions. One pixel of margin on each side makes that 9 to
  // 30, a square of 22 at (9, 9), and the bar on the right is left alone.
  EXPECT_EQ(canvas.lastPainted(), QRegion(9, 9, 22, 22));
  const QImage img = draw();
  EXPECT_EQ(img.pixelColor(15, 15), QColor(255, 255, 0));
  EXPECT_EQ(img.pixelColor(105, 15), QColor(0, 255, 0));
  host.dispatch([&] { l.visible = false; });
  QApplication::processEvents();
  // A hidden control draws nothing, yet the area it used to cover has to be repainted, or its last
  // colour would stay.
  EXPECT_EQ(canvas.lastPainted(), QRegion(9, 9, 22, 22));
  EXPECT_EQ(draw().pixelColor(15, 15), QColor(0, 0, 255));  // the background again
}

// A paint in the middle of an event (the full repaint before a box opens, a window passing over)
// shows a state the event then changes again: the look after the event is compared with what
// the window shows, not with the one before the event, so nothing of the middle stays behind.
TEST_F(FormWindowTest, APaintInsideAnEventLeavesNothingBehind) {
  Control piece = makeControl("piece", ControlKind::Bar, 10, 10, 20, 20);
  piece.background = {255, 0, 0};
  piece.visible = false;
  Control& p = screen.add(piece);
  show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view()));
  FormCanvas& canvas = *view().canvas();
  host.dispatch([] {});  // the view learns what it shows
  QApplication::processEvents();
  const struct {
    const char* what;
    std::function<void()> paint;
  } cases[] = {
      {"a full repaint", [&] { host.repaintAll(); }},
      {"a repaint of a part", [&] { canvas.repaint(QRect(0, 0, 40, 40)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The piece is shown, painted and hidden within one dispatch. The states before and after are
    // alike, so comparing those two alone would find nothing to redraw and leave the red square on
    // the screen.
    host.dispatch([&] {
      p.visible = true;
      // The paint has to happen here, while the piece is visible. QWidget::repaint draws at once,
      // where update would only queue a paint for after the dispatch.
      c.paint();
      p.visible = false;
    });
    QApplication::processEvents();
    QApplication::processEvents();
    const QPoint at = canvas.mapTo(&view(), QPoint(0, 0));
    // grabWindow reads what is on the screen. draw() would render the canvas afresh and so could
    // not show a leftover. The offset skips whatever lies above or beside the canvas in the
    // window.
    const QImage kept =
        view().windowHandle()->screen()->grabWindow(view().winId(), at.x(), at.y(), 160, 120).toImage();
    EXPECT_EQ(kept.pixelColor(15, 15), QColor(0, 0, 255));
    // The whole area is compared with a picture drawn from scratch, which catches leftovers away
    // from the sampled point. QImage equality includes the format, so the grab is first converted
    // to the reference's RGB32.
    EXPECT_EQ(kept.convertToFormat(QImage::Format_RGB32),
              drawScreen(screen, canvas.size(), 1, QImage::Format_RGB32, host.pictures()));
  }
}

}  // namespace
}  // namespace omok
