#include <gtest/gtest.h>

#include <QCursor>

#include "UiSupport.h"
#include "ui/windows/FormWindow.h"

namespace omok {
namespace {

using test::writeIcon;

// The story's pause pointer: the screen names a picture, the client area takes it as its mouse
// pointer, and clearing the name brings the default pointer back.
class PointerTest : public testing::Test {
 protected:
  PointerTest() : host(dir.path()), flow(host), screen(flow.create()) {
    writeIcon(dir.filePath("wait1.ico"), {{16, QColor(0, 0, 255)}, {32, QColor(255, 200, 0)}});
    writeIcon(dir.filePath("wait2.ico"), {{32, QColor(255, 120, 0)}});
    flow.show();
  }
  FormCanvas& canvas() {
    host.view(screen.id())->syncWindow();
    return *host.view(screen.id())->canvas();
  }

  QTemporaryDir dir;
  QtHost host;
  test::HandFlow flow;
  test::RecordingScreen& screen;
};

TEST_F(PointerTest, ThePicturePointsWithItsTopLeftCornerAndGoesAwayWhenCleared) {
  EXPECT_FALSE(canvas().testAttribute(Qt::WA_SetCursor));
  struct Step {
    const char* picture;
    QColor colour;
  } steps[] = {{"wait1.ico", QColor(255, 200, 0)},
               {"wait2.ico", QColor(255, 120, 0)},
               {"WAIT1.ICO", QColor(255, 200, 0)}};
  for (const Step& s : steps) {
    screen.window.cursor = s.picture;
    const QCursor pointer = canvas().cursor();
    ASSERT_EQ(pointer.shape(), Qt::BitmapCursor) << s.picture;
    const QImage img = pointer.pixmap().toImage();
    EXPECT_EQ(img.size(), QSize(32, 32)) << s.picture;
    EXPECT_EQ(img.pixelColor(16, 16), s.colour) << s.picture;
    // Where the arrow of the pointer art has its tip; the centre would make the arrow jump
    // away from the mouse when a pause begins.
    EXPECT_EQ(pointer.hotSpot(), QPoint(0, 0)) << s.picture;
  }
  screen.window.cursor.clear();
  EXPECT_FALSE(canvas().testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(canvas().cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace omok
