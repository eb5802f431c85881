/*
 * Checks where the game's window and its boxes land on the desktop, and which keys reach an input
 * box. The fixture builds a host, a flow and one screen of 390 by 390 at 300,150. A test changes
 * that screen's state, shows it, then calls syncWindow() or opens a box so that the view catches
 * up. Boxes are modal, so they are measured in the answerer's whileOpen hook, while
 * host.dispatch() is still running.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <tuple>

#include "UiSupport.h"
#include "ui/windows/FormWindow.h"

namespace omok {
namespace {

using test::DialogAnswerer;
using test::makeControl;

class PlacementTest : public testing::Test {
 protected:
  PlacementTest() : host(dir.path()), flow(host), screen(flow.create()) {
    screen.window.width = 390, screen.window.height = 390;
    screen.window.left = 300, screen.window.top = 150;
  }
  FormWindow& view() { return *host.view(screen.id()); }
  void show() {
    flow.show();
    QApplication::processEvents();
  }
  QRect globalBox(const Control& c) {
    // Control positions count from the canvas, not the window frame, so the canvas must do the
    // mapping; the menu bar would otherwise shift the result.
    return QRect(view().canvas()->mapToGlobal(QPoint(static_cast<int>(c.left), static_cast<int>(c.top))),
                 QSize(static_cast<int>(c.width), static_cast<int>(c.height)));
  }
  // Where a message box opened by a click on the screen sits on the desktop.
  QRect messageBox(const std::string& text = "졌습니다") {
    // Stays a null rectangle if no box opens, which callers can tell by isValid().
    QRect seen;
    DialogAnswerer answerer;
    answerer.whileOpen = [&] { seen = QApplication::activeModalWidget()->frameGeometry(); };
    host.dispatch([&] { host.message("패배", text, Buttons::Ok); });
    return seen;
  }

  // Declaration order matters: the host is built from the folder's path, the flow from the host
  // and the screen from the flow. Destruction runs the other way round.
  QTemporaryDir dir;
  QtHost host;
  test::HandFlow flow;
  test::RecordingScreen& screen;
};

TEST_F(PlacementTest, TheWholeWindowMenuBarIncludedIsCentredWhereTheRulesCentreIt) {
  screen.menus = {{"game", "게임", {}}, {"about", "About", {}}};
  show();
  ASSERT_NE(view().menuBar(), nullptr);
  // QRect::center() rounds down: 300..689 gives 494 and 150..539 gives 344. The frame, made taller
  // by the menu bar, must share that centre to within a pixel of rounding.
  const QPoint rules = QRect(300, 150, 390, 390).center();
  EXPECT_LE((view().frameGeometry().center() - rules).manhattanLength(), 1)
      << view().frameGeometry().y() << " " << view().frameGeometry().height();
  // Moved by the rules, it follows.
  screen.window.left = 100, screen.window.top = 60;
  // The state was changed outside the host, so the view has to be told to read it again.
  view().syncWindow();
  EXPECT_LE((view().frameGeometry().center() - QRect(100, 60, 390, 390).center()).manhattanLength(), 1);
}

TEST_F(PlacementTest, AWindowOpensWhollyOnTheDesktopAndOneWithoutAPlaceInItsMiddle) {
  screen.menus = {{"game", "게임", {}}};
  // Centred on a 390 by 390 square at the corner, a frame made taller by its menu bar would begin
  // above the desktop, so the window has to be moved in.
  screen.window.left = 0, screen.window.top = 0;
  show();
  const QRect desktop = view().QWidget::screen()->availableGeometry();
  EXPECT_TRUE(desktop.contains(view().frameGeometry()))
      << view().frameGeometry().x() << "," << view().frameGeometry().y();
  // With placed off, left and top no longer count, though they still hold 0,0.
  screen.window.placed = false;
  view().syncWindow();
  EXPECT_LE((view().frameGeometry().center() - desktop.center()).manhattanLength(), 1)
      << view().frameGeometry().x() << "," << view().frameGeometry().y();
}

TEST_F(PlacementTest, DialogsCentreOnTheirOwnerWindow) {
  screen.menus = {{"game", "게임", {}}};
  show();
  // One short line and three lines parted by \r give boxes of different heights; the centre must
  // hold for both.
  for (const char* text : {"짧다", "조금 더 긴 글\r두 줄로 된 글\r그리고 세 줄"}) {
    const QRect box = messageBox(text);
    ASSERT_TRUE(box.isValid());
    EXPECT_LE((box.center() - view().frameGeometry().center()).manhattanLength(), 2)
        << text << ": box " << box.y() << "+" << box.height() << ", owner " << view().frameGeometry().y();
  }
}

TEST_F(PlacementTest, AMessageKeepsClearOfTheStrikeBarsOverTheCells) {
  // A 13 by 13 board of 30 px cells; the bars run along a line of five wherever it lies.
  for (int r = 0; r < 13; ++r)
    for (int k = 0; k < 13; ++k)
      screen.add(
          makeControl("cell" + std::to_string(r * 13 + k), ControlKind::Picture, k * 30, r * 30, 30, 30));
  // The pointers are kept while further bars are added, so this relies on add() leaving earlier
  // controls where they are.
  std::vector<Control*> bars;
  for (int i = 0; i < 5; ++i) {
    Control& bar = screen.add(makeControl("strike" + std::to_string(i), ControlKind::Bar, 0, 0, 30, 3));
    bar.clickable = false;
    bar.visible = false;
    bars.push_back(&bar);
  }
  show();
  struct Line {
    int row, column, dRow, dColumn;
  };
  // Start cell and step of each line: through the middle across, down and on both diagonals, then
  // into the top left corner, the bottom right corner and along the bottom row.
  for (Line line : {Line{6, 4, 0, 1}, Line{4, 6, 1, 0}, Line{4, 4, 1, 1}, Line{0, 0, 1, 1}, Line{8, 8, 1, 1},
                    Line{4, 8, 1, -1}, Line{12, 0, 0, 1}}) {
    for (int i = 0; i < 5; ++i) {
      bars[i]->visible = true;
      bars[i]->left = (line.column + i * line.dColumn) * 30;
      // A bar is 3 px high and lies on the bottom edge of its 30 px cell, hence 27. For the line
      // {4, 8, 1, -1}, bar 2 is in row 6, column 6: left 180, top 207.
      bars[i]->top = (line.row + i * line.dRow) * 30 + 27;
    }
    const QRect box = messageBox();
    for (int i = 0; i < 5; ++i) {
      // Taking the 27 off again gives the whole cell under the bar, so the box must clear the
      // stones of the line and not just the thin bars.
      const Control cell = makeControl("", ControlKind::Picture, bars[i]->left, bars[i]->top - 27, 30, 30);
      EXPECT_FALSE(box.intersects(globalBox(*bars[i]))) << line.row << "," << line.column << " bar " << i;
      EXPECT_FALSE(box.intersects(globalBox(cell))) << line.row << "," << line.column << " cell " << i;
    }
  }
  // With no bars showing, the box is centred again.
  for (Control* bar : bars) bar->visible = false;
  EXPECT_LE((messageBox().center() - view().frameGeometry().center()).manhattanLength(), 2);
}

TEST_F(PlacementTest, AKeyHeldBeforeAnInputBoxOpensDoesNotTypeIntoIt) {
  show();
  // Space goes down on the game's window, and a key pressed and let go there before the box.
  for (const auto& [type, key, text] :
       {std::tuple{QEvent::KeyPress, Qt::Key_Space, " "}, std::tuple{QEvent::KeyPress, Qt::Key_7, "7"},
        std::tuple{QEvent::KeyRelease, Qt::Key_7, "7"}}) {
    // Sent straight to the canvas, so the test does not depend on which window has the keyboard
    // focus. Space gets no release here and so counts as held when the box opens.
    QKeyEvent e(type, key, Qt::NoModifier, QString::fromUtf8(text));
    QApplication::sendEvent(view().canvas(), &e);
  }
  std::optional<std::string> got;
  DialogAnswerer answerer;
  answerer.whileOpen = [&] {
    auto* edit = QApplication::activeModalWidget()->findChild<QLineEdit*>();
    // A failed ASSERT leaves only this lambda; the box is still answered and the test goes on.
    ASSERT_NE(edit, nullptr);
    auto send = [&](QEvent::Type type, Qt::Key key, const char* text, bool repeat) {
      QKeyEvent e(type, key, Qt::NoModifier, QString::fromUtf8(text), repeat);
      QApplication::sendEvent(edit, &e);
    };
    // Space was down when the box opened: its repeats and its release are not typing.
    for (int i = 0; i < 3; ++i) {
      // Auto-repeat arrives as release and press pairs marked as repeats, so a release so marked
      // must not be taken for the key being let go.
      send(QEvent::KeyRelease, Qt::Key_Space, " ", true);
      send(QEvent::KeyPress, Qt::Key_Space, " ", true);
    }
    // The real release: it types nothing, but from here on Space is an ordinary key again.
    send(QEvent::KeyRelease, Qt::Key_Space, " ", false);
    EXPECT_EQ(edit->text(), QStringLiteral("0141"));
    // A key pressed inside the box types, its own repeats too.
    send(QEvent::KeyPress, Qt::Key_End, "", false);
    // End has put the cursor behind 0141 and dropped any selection, so typing adds to the text
    // instead of replacing it.
    send(QEvent::KeyPress, Qt::Key_5, "5", false);
    send(QEvent::KeyPress, Qt::Key_5, "5", true);
    send(QEvent::KeyRelease, Qt::Key_5, "5", false);
    send(QEvent::KeyPress, Qt::Key_7, "7", false);
    send(QEvent::KeyRelease, Qt::Key_7, "7", false);
    // Space let go and pressed again types.
    send(QEvent::KeyPress, Qt::Key_Space, " ", false);
    send(QEvent::KeyRelease, Qt::Key_Space, " ", false);
  };
  host.dispatch([&] { got = host.input("전화번호", "전화", "0141"); });
  // 0141, then 5 and its repeat, 7, and the second Space. The 7 let go before the box opened is
  // not held back.
  EXPECT_EQ(got, std::optional<std::string>("0141557 "));
}

TEST_F(PlacementTest, EveryBoxKeepsItsSizeAndOffersNoMaximise) {
  show();
  struct Seen {
    QSize minimum, maximum, size;
    Qt::WindowFlags flags;
  };
  auto look = [](Seen& seen) {
    // The active modal widget is the box only while it is open, so its values are copied out here.
    QWidget* box = QApplication::activeModalWidget();
    seen = {box->minimumSize(), box->maximumSize(), box->size(), box->windowFlags()};
  };
  Seen message, input;
  {
    // The answerer ends with this block, before the input box opens, because each box fills a
    // record of its own.
    DialogAnswerer answerer;
    answerer.whileOpen = [&] { look(message); };
    host.dispatch([&] { host.message("흐흠..보기 좋은데-_-", "글", Buttons::YesNo); });
  }
  {
    DialogAnswerer answerer;
    answerer.whileOpen = [&] { look(input); };
    host.dispatch([&] { host.input("치트키를 입력하세요", "g...d", ""); });
  }
  for (const auto& [name, s] : {std::pair{"message", &message}, std::pair{"input", &input}}) {
    // Equal minimum, maximum and current sizes leave the user nothing to drag.
    EXPECT_TRUE(s->minimum == s->size && s->maximum == s->size)
        << name << ": " << s->size.width() << "x" << s->size.height() << " between " << s->minimum.width()
        << "x" << s->minimum.height() << " and " << s->maximum.width() << "x" << s->maximum.height();
    EXPECT_FALSE(s->flags & Qt::WindowMaximizeButtonHint) << name;
  }
}

}  // namespace
}  // namespace omok
