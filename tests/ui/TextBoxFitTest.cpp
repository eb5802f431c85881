#include <gtest/gtest.h>

#include <QRect>

#include "UiSupport.h"
#include "flow/ScreenFlow.h"
#include "game/GameScreen.h"
#include "ui/windows/FormWindow.h"

namespace omok {
namespace {

using test::DialogAnswerer;
using test::makeControl;

// The columns and rows of dark ink inside `area` of a drawing of black text on white.
QRect inkBounds(const QImage& img, QRect area) {
  QRect ink;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c.red() + c.green() + c.blue() < 3 * 110) ink |= QRect(x, y, 1, 1);
    }
  return ink;
}

// A text is whole when its ink keeps off both side edges of what shows of the box: a clipped
// or covered glyph runs into them.
void expectWhole(const QImage& img, QRect shown, const std::string& text) {
  const QRect ink = inkBounds(img, shown);
  ASSERT_FALSE(ink.isEmpty()) << text;
  EXPECT_GT(ink.left(), shown.left()) << text << " cut on the left";
  EXPECT_LT(ink.right(), shown.right()) << text << " cut on the right";
}

class TextBoxFitTest : public testing::Test {
 protected:
  TextBoxFitTest() : host(dir.path()), flow(host), screen(flow.create()) {}
  QImage draw() {
    host.view(screen.id())->syncWindow();
    return host.view(screen.id())->canvas()->grab().toImage();
  }
  QTemporaryDir dir;
  QtHost host;
  test::HandFlow flow;
  test::RecordingScreen& screen;
};

TEST_F(TextBoxFitTest, ATextTooWideForItsBoxIsSetNarrowerNotClipped) {
  struct Case {
    std::string text;
    double width;
  } cases[] = {{"10", 19}, {"13", 19}, {"88", 19}, {"12", 25}, {"가나다", 30}};
  for (const Case& k : cases) {
    screen.controls.clear();
    Control box = makeControl("box", ControlKind::TextBox, 10, 10, k.width, 18);
    box.text = k.text;
    box.align = Align::Center;
    box.foreground = {0, 0, 0};
    screen.add(box);
    const QImage img = draw();
    // Inside the two-pixel bevel and the one-pixel margin.
    expectWhole(img, QRect(13, 12, static_cast<int>(k.width) - 6, 14), k.text);
  }
}

TEST_F(TextBoxFitTest, ANarrowedTextKeepsItsHeightAndAFittingOneIsLeftAlone) {
  auto drawBox = [&](const std::string& text, double width) {
    screen.controls.clear();
    Control box = makeControl("box", ControlKind::TextBox, 10, 10, width, 18);
    box.text = text;
    box.foreground = {0, 0, 0};
    screen.add(box);
    return inkBounds(draw(), QRect(13, 12, static_cast<int>(width) - 6, 14));
  };
  const QRect narrow = drawBox("10", 19), wide = drawBox("10", 60);
  EXPECT_GE(narrow.height(), wide.height() - 1);
  EXPECT_EQ(drawBox("7", 19).size(), drawBox("7", 60).size());
}

// The real last-move boxes: 19 pixels wide, the second laid three pixels over the first.
TEST(LastMoveBoxes, ShowTwoDigitCoordinatesWhole) {
  QTemporaryDir dir;
  QtHost host(dir.path());
  ScreenFlow flow(host);
  host.attach(flow);
  testing::internal::CaptureStderr();  // every picture is missing here
  {
    DialogAnswerer answerer(0);
    host.dispatch([&flow] { flow.show(FormId::Game); });
  }
  auto* game = static_cast<GameScreen*>(flow.screen(FormId::Game));
  ASSERT_NE(game, nullptr);
  Control* da = game->findControl("da");
  Control* daa = game->findControl("daa");
  ASSERT_TRUE(da && daa);
  ASSERT_LT(daa->left, da->left + da->width) << "the boxes no longer overlap";
  const char* pairs[][2] = {{"10", "13"}, {"13", "11"}, {"9", "12"}, {"12", "6"}};
  for (const auto& [column, row] : pairs) {
    da->text = column, daa->text = row;
    host.view(FormId::Game)->syncWindow();
    const QImage img = host.view(FormId::Game)->canvas()->grab().toImage();
    const int top = static_cast<int>(da->top) + 2, height = static_cast<int>(da->height) - 4;
    // What shows of da ends where daa's bevel begins.
    expectWhole(
        img, QRect(static_cast<int>(da->left) + 3, top, static_cast<int>(daa->left - da->left) - 3, height),
        column);
    expectWhole(img, QRect(static_cast<int>(daa->left) + 3, top, static_cast<int>(daa->width) - 6, height),
                row);
  }
  testing::internal::GetCapturedStderr();
  host.shutdown();
}

}  // namespace
}  // namespace omok
