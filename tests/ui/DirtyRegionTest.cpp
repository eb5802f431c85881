/*
 * Checks which part of a window DirtyRegion asks to have drawn again, and what SurfaceImage paints
 * at different screen scales. DirtyRegion compares each look with the one before, so its tests
 * call changes() once to set the baseline, alter the scene and call it again. Expected regions are
 * controls' boxes with a one-pixel margin, the box of an added drawing operation, or the whole
 * client area. The SurfaceImage tests draw a list of operations and read single pixels back.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "UiSupport.h"
#include "ui/windows/DirtyRegion.h"
#include "ui/windows/Drawing.h"

namespace omok {
namespace {

const QSize kClient(200, 100);

// Two controls and a surface with one fill, as a screen would hold them.
struct Scene {
  std::deque<Control> controls{
      {.name = "a",
       .kind = ControlKind::TextBox,
       .left = 10,
       .top = 10,
       .width = 40,
       .height = 20,
       .text = "1"},
      {.name = "b", .kind = ControlKind::Button, .left = 100, .top = 50, .width = 30, .height = 30}};
  // One operation to begin with, so that a case can add to the list, replace it, shorten it or
  // repeat it.
  DrawingList surface{{.kind = DrawOp::Kind::FillRect, .x = 0, .y = 0, .width = 5, .height = 5}};
  Color background{0, 0, 0};
  QSize size = kClient;
  std::string pressed;
};

// The box with one pixel more on each side: 10, 10, 40, 20 becomes 9, 9, 42, 22. Fractions are cut
// off before the margin is added.
QRect extentOf(double left, double top, double width, double height) {
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
               static_cast<int>(height))
      .adjusted(-1, -1, 1, 1);
}

struct Case {
  const char* what;
  // Alters the scene between the first look and the second; expected is what the second look must
  // report.
  std::function<void(Scene&)> change;
  QRegion expected;
};

TEST(DirtyRegionTest, OnlyWhatChangedLookIsDrawnAgain) {
  const QRegion whole(QRect(QPoint(0, 0), kClient));
  const QRect a = extentOf(10, 10, 40, 20), b = extentOf(100, 50, 30, 30);
  // A moved control needs both its old and its new place drawn, or its old image would stay
  // behind. A tooltip is no part of the control's look, so changing it gives an empty region.
  const std::vector<Case> cases{
      {"nothing", [](Scene&) {}, QRegion()},
      {"a text", [](Scene& s) { s.controls[0].text = "2"; }, QRegion(a)},
      {"a colour",
       [](Scene& s) {
         s.controls[0].background = {1, 2, 3};
       },
       QRegion(a)},
      {"a text colour",
       [](Scene& s) {
         s.controls[0].foreground = {4, 5, 6};
       },
       QRegion(a)},
      {"only the tip", [](Scene& s) { s.controls[1].tooltip = "tip"; }, QRegion()},
      {"a move", [](Scene& s) { s.controls[0].left = 60; }, QRegion(a) | extentOf(60, 10, 40, 20)},
      {"hidden", [](Scene& s) { s.controls[1].visible = false; }, QRegion(b)},
      {"pressed", [](Scene& s) { s.pressed = "b"; }, QRegion(b)},
      {"disabled", [](Scene& s) { s.controls[1].enabled = false; }, QRegion(b)},
      {"drawn on",
       [](Scene& s) {
         // Adding to the end leaves the earlier drawing valid, so just the new operation's box is
         // due, without the margin that controls get.
         s.surface.push_back({.kind = DrawOp::Kind::FillRect, .x = 20, .y = 60, .width = 10, .height = 5});
       },
       QRegion(20, 60, 10, 5)},
      {"surface replaced",
       [](Scene& s) {
         s.surface = {{.kind = DrawOp::Kind::FillRect, .width = 5, .height = 5, .color = {9, 9, 9}}};
       },
       whole},
      // A new list that begins as the old one did and goes on is still a new list.
      {"surface cleared and drawn again with more",
       [](Scene& s) {
         // A copy, because clear() would leave a reference to the first operation dangling.
         const DrawOp first = s.surface[0];
         s.surface.clear();
         s.surface.push_back(first);
         // By its operations alone this list looks like the "drawn on" case, which would give only
         // 20, 60, 10, 5. The clearing itself has to be noticed for the whole area to be drawn.
         s.surface.push_back({.kind = DrawOp::Kind::FillRect, .x = 20, .y = 60, .width = 10, .height = 5});
       },
       whole},
      {"surface cleared and drawn again the same", [](Scene& s) { s.surface = {s.surface[0]}; }, whole},
      {"surface shorter", [](Scene& s) { s.surface.clear(); }, whole},
      {"control added", [](Scene& s) { s.controls.push_back({.name = "c"}); }, whole},
      {"background",
       [](Scene& s) {
         s.background = {5, 5, 5};
       },
       whole},
      {"resized", [](Scene& s) { s.size = QSize(300, 100); }, QRegion(0, 0, 300, 100)},
      {"off the client area", [](Scene& s) { s.controls[1].left = 190; },
       QRegion(b) | (QRegion(extentOf(190, 50, 30, 30)) & whole)},
  };
  // Shared by all cases, while the scene and the DirtyRegion are new for each, so no case starts
  // from another's baseline.
  PictureCache pictures;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    DirtyRegion dirty;
    const QRegion first =
        dirty.changes(scene.controls, scene.surface, scene.size, scene.background, scene.pressed, pictures);
    EXPECT_EQ(first, whole) << "the first look draws everything";
    c.change(scene);
    EXPECT_EQ(
        dirty.changes(scene.controls, scene.surface, scene.size, scene.background, scene.pressed, pictures),
        c.expected);
    // A third look at the unchanged scene must be empty, which shows that the second one became
    // the new baseline.
    EXPECT_TRUE(
        dirty.changes(scene.controls, scene.surface, scene.size, scene.background, scene.pressed, pictures)
            .isEmpty())
        << "a change is reported once";
  }
}

TEST(DirtyRegionTest, BarePictureReachesAsFarAsThePicture) {
  QTemporaryDir dir;
  test::writeIcon(dir.filePath("big.ico"), {{32, QColor(1, 2, 3)}});
  PictureCache pictures(dir.path());
  const Control bare{.kind = ControlKind::Picture,
                     .left = 5,
                     .top = 6,
                     .width = 10,
                     .height = 10,
                     .picture = "big.ico",
                     .transparent = true};
  // The icon's 32 pixels count here, not the 10 by 10 box: 5 - 1, 6 - 1 and 32 + 2 on each side.
  EXPECT_EQ(controlExtent(bare, pictures), QRect(4, 5, 34, 34));
  Control boxed = bare;
  boxed.transparent = false;  // clipped to its box
  EXPECT_EQ(controlExtent(boxed, pictures), QRect(4, 5, 12, 12));
  pictures.setFolder(dir.path().toStdString());
  DirtyRegion dirty;
  std::deque<Control> controls{bare};
  const DrawingList none;
  // Only sets the baseline; the region it returns is of no interest here.
  dirty.changes(controls, none, kClient, {}, "", pictures);
  controls[0].picture = "missing.ico";  // its placeholder is 32 by 32 too
  // Keeps anything written about the missing picture out of the test's output; the text is dropped
  // unchecked.
  testing::internal::CaptureStderr();
  EXPECT_EQ(dirty.changes(controls, none, kClient, {}, "", pictures), QRegion(4, 5, 34, 34));
  testing::internal::GetCapturedStderr();
}

// A hidden picture is not read before it shows (the first frame waits for no picture it does not
// show): one that appears only later is found when the control shows, at its own size.
TEST(DirtyRegionTest, AHiddenPictureIsReadWhenItShows) {
  QTemporaryDir dir;
  PictureCache pictures(dir.path());
  std::deque<Control> controls{{.kind = ControlKind::Picture,
                                .left = 5,
                                .top = 6,
                                .width = 10,
                                .height = 10,
                                .picture = "late.ico",
                                .transparent = true,
                                .visible = false}};
  const DrawingList none;
  DirtyRegion dirty;
  testing::internal::CaptureStderr();
  dirty.changes(controls, none, kClient, {}, "", pictures);
  // Written only after the first look, so a lookup made while the control was hidden would have
  // found no file.
  test::writeIcon(dir.filePath("late.ico"), {{48, QColor(1, 2, 3)}});
  controls[0].visible = true;
  // 48 pixels and the margin on both sides make 50. A size taken from the 10 by 10 box would give
  // 12.
  EXPECT_EQ(dirty.changes(controls, none, kClient, {}, "", pictures), QRegion(4, 5, 50, 50));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no placeholder for a picture not yet shown";
}

struct ScaleCase {
  qreal scale;
  bool smooth;
};

// The surface holds the screen's own pixels: a two-pixel picture drawn at twice the size keeps
// its hard edge at a whole factor and is blended at one and a half.
TEST(SurfaceImageTest, ScaledToTheScreenSharpAtWholeFactors) {
  QTemporaryDir dir;
  QImage art(2, 1, QImage::Format_RGB32);
  art.setPixel(0, 0, qRgb(255, 0, 0));
  art.setPixel(1, 0, qRgb(0, 0, 255));
  ASSERT_TRUE(art.save(dir.filePath("two.bmp")));
  PictureCache pictures(dir.path());
  const DrawingList ops{
      {.kind = DrawOp::Kind::Blit, .x = 0, .y = 0, .width = 2, .height = 1, .picture = "two.bmp"}};
  for (const ScaleCase& c :
       {ScaleCase{1, false}, ScaleCase{2, false}, ScaleCase{3, false}, ScaleCase{1.5, true}}) {
    SCOPED_TRACE(c.scale);
    // New for each scale, so nothing drawn at the scale before can be reused.
    SurfaceImage surface;
    const QImage& img = surface.update(ops, QSize(4, 2), c.scale, {0, 0, 0}, pictures);
    EXPECT_EQ(img.size(), (QSizeF(4, 2) * c.scale).toSize());
    EXPECT_EQ(img.devicePixelRatio(), c.scale);
    // At 1.5 the picture covers pixels 0 to 2, so last is 2. Both ends must stay pure there, which
    // leaves pixel 1 as the one that can be blended.
    const int last = static_cast<int>(2 * c.scale) - 1;  // the last pixel of the picture
    EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(last, 0)), QColor(0, 0, 255));
    bool blended = false;
    for (int x = 0; x <= last; ++x) {
      const QColor px(img.pixel(x, 0));
      // The picture holds only pure red and pure blue, so a pixel with some of both can only come
      // from blending.
      if (px.red() != 0 && px.blue() != 0) blended = true;
    }
    EXPECT_EQ(blended, c.smooth);
  }
}

// The surface is kept in fewer bytes than the window's, but loses no colour: every level of
// each channel reads back as it was filled, at a whole and at a fractional scale.
TEST(SurfaceImageTest, KeepsEveryColourExactly) {
  PictureCache pictures;
  DrawingList ops;
  for (int level = 0; level < 256; ++level)
    for (int channel = 0; channel < 3; ++channel) {
      // Each of the three formulas runs through all 256 values as level does. Level 0 gives 0,
      // 255, 90.
      Color c{level, 255 - level, level ^ 0x5a};
      // The rotations bring each formula to each channel: level 0 becomes 255, 90, 0 here and 90,
      // 0, 255 on the next line. The braces are evaluated before the assignment, so no member is
      // overwritten too early.
      if (channel == 1) c = {c.g, c.b, c.r};
      if (channel == 2) c = {c.b, c.r, c.g};
      // Cells of 2 by 2, with 256 levels across and three rotations down, fill the 512 by 6
      // surface exactly.
      ops.push_back({.kind = DrawOp::Kind::FillRect,
                     .x = 2.0 * level,
                     .y = 2.0 * channel,
                     .width = 2,
                     .height = 2,
                     .color = c});
    }
  for (const qreal scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    SurfaceImage surface;
    const QImage& img = surface.update(ops, QSize(512, 6), scale, {0, 0, 0}, pictures);
    for (const DrawOp& op : ops) {
      // The middle of the filled cell, away from a blended edge.
      const QPoint at = (QPointF(op.x + 1, op.y + 1) * scale).toPoint();
      // At 1.5 the cell of level 1 covers pixels 3 to 5, and its middle, 4.5, rounds to 5, still
      // inside. ASSERT stops at the first wrong colour instead of reporting up to 768 of them.
      ASSERT_EQ(QColor(img.pixel(at)), toQColor(op.color)) << op.x << "," << op.y;
    }
  }
}

}  // namespace
}  // namespace omok
