/*
 * Runs the real game screen through QtHost and ScreenFlow in a temporary folder of one-colour
 * icons, so that a single pixel of the drawn canvas tells which picture a cell shows. A test calls
 * open() first: it shows the screen while a DialogAnswerer deals with the start message, then
 * fills the game pointer, the captured errors and the dialogs seen. The tests then compare the
 * board's cell codes with the drawing, or send mouse and key events and look at the board, the
 * dialogs and the host.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <memory>

#include "UiSupport.h"
#include "flow/ScreenFlow.h"
#include "game/GameScreen.h"
#include "ui/windows/FormWindow.h"

namespace omok {
namespace {

using test::DialogAnswerer;
using test::near;
using test::waitUntil;
using test::writeIcon;

// No two of these are alike, so one pixel identifies the picture. A cell with code 1 may show
// kPlayer or kPlayerLit, and the tests accept either.
const QColor kEmpty(10, 20, 200), kPlayer(220, 0, 0), kPlayerLit(250, 60, 60), kComputer(0, 0, 0);

// The real game screen, opened through the real screen flow, in a folder of plain pictures. The
// vortex pictures are missing on purpose.
class GameWindowTest : public testing::Test {
 protected:
  GameWindowTest() : host(dir.path()), flow(host) {
    // Two sizes in two colours: a cell drawn from the 16 pixel image would come out black instead
    // of kEmpty.
    writeIcon(dir.filePath("z2.ico"), {{16, kComputer}, {32, kEmpty}});
    writeIcon(dir.filePath("X.ico"), {{32, kPlayer}});
    writeIcon(dir.filePath("x2.ico"), {{32, kPlayerLit}});
    for (const char* name :
         {"y.ico", "y2.ico", "y3.ico", "z.ico", "z-2.ico", "2z.ico", "3z.ico", "4z.ico", "5z.ico"})
      writeIcon(dir.filePath(name), {{32, QColor(0, 160, 0)}});
    host.attach(flow);
  }
  // Runs before the members are destroyed, so the host shuts down while flow and the folder still
  // exist.
  ~GameWindowTest() override { host.shutdown(); }

  // Opens the game screen, holding its start message open for `holdMs`.
  void open(int holdMs) {
    // In place before the screen is shown, because the start message opens during the show. It
    // ends with open(), so a test that has to answer a later dialog makes its own.
    auto answerer = std::make_unique<DialogAnswerer>(holdMs);
    testing::internal::CaptureStderr();
    host.dispatch([this] { flow.show(FormId::Game); });
    QApplication::processEvents();  // the first drawing
    startErrors = testing::internal::GetCapturedStderr();
    // Copied, since the answerer is gone once open() returns.
    seenAtStart = answerer->seen;
    game = static_cast<GameScreen*>(flow.screen(FormId::Game));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(host.view(FormId::Game), nullptr);
  }
  FormCanvas& canvas() { return *host.view(FormId::Game)->canvas(); }
  QImage draw() { return canvas().grab().toImage(); }
  // Scans row by row and returns the first cell with this code, or nothing if there is none.
  std::optional<Cell> find(int code) const {
    for (int r = 0; r < kBoardSize; ++r)
      for (int k = 0; k < kBoardSize; ++k)
        if (game->board.at(r, k) == code) return Cell{r, k};
    return std::nullopt;
  }
  // Top left pixel of a cell on the canvas: row 2, column 3 gives (208, 72).
  static QPoint corner(Cell c) { return {112 + 32 * c.column, 8 + 32 * c.row}; }

  // The order matters: host is built from the folder's path and flow from host, and destruction
  // runs the other way round.
  QTemporaryDir dir;
  QtHost host;
  ScreenFlow flow;
  GameScreen* game = nullptr;
  std::string startErrors;
  std::vector<DialogAnswerer::Seen> seenAtStart;
};

TEST_F(GameWindowTest, DrawsTheGradientTheBoardAndPlaceholders) {
  open(0);
  ASSERT_EQ(seenAtStart.size(), 1u);
  EXPECT_EQ(seenAtStart[0].title, QStringLiteral("미션"));
  EXPECT_EQ(canvas().size(), QSize(540, 520));
  EXPECT_TRUE(host.view(FormId::Game)->isVisible());
  EXPECT_EQ(host.view(FormId::Game)->windowTitle(), QStringLiteral("< 토 롱 오 목>"));
  testing::internal::CaptureStderr();
  const QImage img = draw();
  draw();
  const std::string paintErrors = testing::internal::GetCapturedStderr();
  // Black on the left, green on the right, below the gauge.
  const QColor left = img.pixelColor(2, 470), right = img.pixelColor(530, 470);
  EXPECT_LT(left.red() + left.green() + left.blue(), 30);
  EXPECT_GT(right.green(), 200);
  EXPECT_LT(right.red() + right.blue(), 30);
  EXPECT_GT(img.pixelColor(300, 470).green(), img.pixelColor(100, 470).green());
  // An empty cell shows its picture, the 32 by 32 image of the icon.
  const std::optional<Cell> empty = find(3);
  ASSERT_TRUE(empty);
  EXPECT_EQ(img.pixelColor(corner(*empty) + QPoint(5, 5)), kEmpty);
  const std::optional<Cell> player = find(1);
  ASSERT_TRUE(player);
  const QColor p = img.pixelColor(corner(*player) + QPoint(5, 5));
  EXPECT_TRUE(p == kPlayer || p == kPlayerLit) << p.name().toStdString();
  // The vortex picture is missing: a placeholder in its place, and one warning for the name.
  const std::optional<Cell> vortex = find(5);
  ASSERT_TRUE(vortex) << "stage 1 has a vortex";
  EXPECT_EQ(img.pixelColor(corner(*vortex) + QPoint(1, 1)), QColor(255, 0, 255));
  // The warning may come with the first drawing in open() or with the two made here, so both
  // captures are searched together; a warning for each drawing would count more than once.
  const std::string all = startErrors + paintErrors;
  std::size_t warnings = 0;
  for (std::size_t at = all.find("\"xx.ico\""); at != std::string::npos; at = all.find("\"xx.ico\"", at + 1))
    ++warnings;
  EXPECT_EQ(warnings, 1u) << all;
  // Labels in their Korean font, nothing else on the line below the board.
  int ink = 0;
  // Counts dark pixels. Starting at x 152 keeps out the black left end of the gradient, which
  // would pass for ink.
  for (int y = 488; y < 520; ++y)
    for (int x = 152; x < 320; ++x)
      ink += img.pixelColor(x, y).red() < 50 && img.pixelColor(x, y).green() < 50;
  EXPECT_GT(ink, 50);
}

TEST_F(GameWindowTest, ClockTicksDueDuringTheStartMessageAreDropped) {
  // The message stays open for longer than the one second after which the clock would move on, so
  // at least one tick falls due meanwhile.
  open(1300);
  EXPECT_GE(host.ticksDropped(), 1u);
  EXPECT_EQ(game->playClock().text, "0초");
  EXPECT_TRUE(waitUntil([&] { return game->playClock().text == "1초"; }, 3000));
}

TEST_F(GameWindowTest, AClickOnTheBoardPlaysThereAndTheViewShowsIt) {
  open(0);
  DialogAnswerer answerer(0);
  std::optional<Cell> target;
  for (int k = 0; k < kBoardSize && !target; ++k)
    if (game->board.at(0, k) == 3) target = Cell{0, k};
  ASSERT_TRUE(target);
  // Adding 16 to both coordinates hits the middle of the 32 pixel cell.
  QTest::mouseClick(&canvas(), Qt::LeftButton, Qt::NoModifier, corner(*target) + QPoint(16, 16));
  EXPECT_EQ(game->board.at(*target), 1);
  const QColor shown = draw().pixelColor(corner(*target) + QPoint(5, 5));
  EXPECT_TRUE(shown == kPlayer || shown == kPlayerLit) << shown.name().toStdString();
  // Nothing waits for the computer here: its move must be counted by the time the click has been
  // handled and the canvas drawn.
  EXPECT_GT(game->computerMoveCount, 0);
}

TEST_F(GameWindowTest, EnterOpensTheCheatBoxAndItsQuitCodeEndsTheProgram) {
  open(0);
  DialogAnswerer answerer(0, [](QDialog& d) {
    static_cast<QInputDialog&>(d).setTextValue(QStringLiteral("쿵"));
    d.accept();
  });
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  // sendEvent returns after the event is handled, so the box has been opened and answered before
  // the checks below.
  QApplication::sendEvent(host.view(FormId::Game), &enter);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].title, QStringLiteral("치트키"));
  EXPECT_TRUE(host.ended());
  EXPECT_FALSE(host.view(FormId::Game)->isVisible());
}

}  // namespace
}  // namespace omok
