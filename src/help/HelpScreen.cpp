/*
 * Builds a fixed page of labels, pictures and bars and paints a red gradient behind it. The
 * constructor sets the window size and creates the controls from the tables below; load then reads
 * that size to fill the surface, gradient first and underlines after it. Positions are absolute
 * pixels, partly in the tables and partly in the control descriptions, so sample pictures,
 * captions and underlines have to be moved together. Only the OK button is given a click action,
 * and it hands over the same result as closing the window.
 */
#include "help/HelpScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace omok {

namespace {

constexpr Color kWhite{255, 255, 255};
constexpr Color kPink{255, 192, 192};
constexpr Color kRose{255, 128, 128};
constexpr Color kCream{255, 255, 192};
constexpr Color kYellow{255, 255, 0};
constexpr Color kNavy{0, 0, 64};
constexpr Color kLine{0, 0, 0};

// The gradient is laid out in twips, fifteen to the pixel.
constexpr int kTwipsPerPixel = 15;

// Six cells of 32 pixels make a board 192 pixels square, from x 32 to 224 and y 136 to 328, which
// ends 8 pixels above the gauge bars at 336.
constexpr double kBoardLeft = 32, kBoardTop = 136, kCellSide = 32;
constexpr int kBoardSide = 6;

// Cells of the example board that carry a tooltip: row, column counted from 0.
struct TippedCell {
  int row, column;
};
// Each pair must stay within 0 to 5, or it matches no cell in addExampleBoard and its tooltip
// never appears.
constexpr TippedCell kTippedCells[] = {{2, 1}, {2, 3}, {2, 4}, {4, 4}};

// Holds only what differs between the sample pictures; their left edge, size and tooltip are
// shared and set in addControls.
struct Sample {
  const char* name;
  double top;
  const char* picture;
};

struct Caption {
  const char* name;
  double left, top, width, height;
  const char* text;
  Color color;
  bool wordWrap;
};

// The first three captions stand on their underline: 120 + 17 = 137 just reaches the line at 144 -
// 8 = 136. The last one starts at 296, below its line at 288. Only the long explanation wraps; the
// others must fit their width on one line.
constexpr Caption kCaptions[] = {
    {"Label1(0)", 328, 120, 81, 17, "player의 토롱", kWhite, false},
    {"Label1(1)", 328, 168, 81, 17, "com의 토롱", kWhite, false},
    {"Label1(2)", 304, 216, 137, 17, "적의 필살기에 맞은 토롱", kWhite, false},
    {"Label1(4)", 304, 240, 164, 63,
     "적의 필살기에 맞으면 토롱가 이렇게 변한다. 사용자의 토롱가 아무것도 아닌것으로 바뀐다.", kCream, true},
    {"Label1(3)", 304, 296, 128, 12, "적이 만들어둔 소용돌이", kWhite, false},
};

// Each sample's caption is underlined from the picture's top right corner: 8 pixels up and to
// the right, then across to the right edge.
constexpr double kUnderlineTops[] = {144, 192, 240, 296};
// The start is the right edge of the sample pictures, 256 + 32 = 288, so it has to follow any
// change to their left edge or size.
constexpr double kUnderlineStart = 288, kUnderlineEnd = 448, kUnderlineRise = 8;

// Gradient and underlines are both made of filled rectangles; a slanted line is simply a row of
// one-pixel squares.
DrawOp fill(double x, double y, double width, double height, Color c) {
  DrawOp op;
  op.kind = DrawOp::Kind::FillRect;
  op.x = x, op.y = y, op.width = width, op.height = height;
  op.color = c;
  return op;
}

}  // namespace

HelpScreen::HelpScreen(ScreenContext context) : Screen(FormId::Help, context) {
  window = {.title = "도움말", .width = 481, .height = 426, .background = {0, 0, 0}};
  addControls();
}

// The gradient is assigned, not appended, so it replaces whatever the surface held. The underlines
// must come after it, or the assignment would discard them.
void HelpScreen::load() {
  surface = gradient(window.width, window.height);
  drawUnderlines();
  centreWindow();
}

// Closing the window from the desktop is the same as OK.
void HelpScreen::desktopClose() {
  flow().handOver(HandOver::HelpOk);
}

// Strip x (in twips) is drawn in red r, and r rises by one after every strip whose index is a
// multiple of the step; runs of equal red are merged into one fill.
std::vector<DrawOp> HelpScreen::gradient(int width, int height) {
  const int units = width * kTwipsPerPixel;
  // Twips per shade of red: a width of 481 gives 7215 twips, and 7215 / 255 = 28.3 rounds to 28.
  // The width must be at least 9 pixels, because a smaller one rounds the step to 0 and the loop
  // takes a remainder by it.
  const int step = static_cast<int>(std::lround(units / 255.0));
  std::vector<DrawOp> ops;
  int red = 0, runStart = 0;
  auto flush = [&](int runEnd) {
    const double x = static_cast<double>(runStart) / kTwipsPerPixel;
    const double w = static_cast<double>(runEnd - runStart) / kTwipsPerPixel;
    // Rounding the step down lets red run past the top of its range: at width 481 it ends at 258,
    // so the last four fills are all drawn as 255.
    ops.push_back(fill(x, 0, w, height, {std::min(red, 255), 0, 0}));
    runStart = runEnd;
  };
  // Strip 0 already counts as a multiple of the step, so black gets a single twip. With a step of
  // 28, red 1 then covers strips 1 to 28, red 2 strips 29 to 56, and so on.
  for (int x = 0; x <= units; ++x) {
    if (x % step != 0) continue;
    // Strip x is the last one drawn in this red.
    flush(x + 1);
    ++red;
  }
  // Draws the strips after the last multiple of the step. When the width in twips is itself a
  // multiple, the loop has already flushed up to units + 1 and nothing is left.
  if (runStart < units + 1) flush(units + 1);
  return ops;
}

void HelpScreen::drawUnderlines() {
  // For the top 144, eight single pixels climb from (288, 144) to (295, 137), and the level part
  // continues at y 136 from x 296, 152 pixels long, up to 448.
  for (double top : kUnderlineTops) {
    for (int i = 0; i < kUnderlineRise; ++i)
      surface.push_back(fill(kUnderlineStart + i, top - i, 1, 1, kLine));
    const double y = top - kUnderlineRise;
    surface.push_back(fill(kUnderlineStart + kUnderlineRise, y,
                           kUnderlineEnd - kUnderlineStart - kUnderlineRise, 1, kLine));
  }
}

void HelpScreen::addControls() {
  addControl({.name = "Label3",
              .kind = ControlKind::Label,
              .left = 56,
              .top = 16,
              .width = 370,
              .height = 96,
              .text = "Readme",
              .foreground = kPink,
              .transparent = true,
              .font = {"굵은다빈체", 72, false}});
  addExampleBoard();

  const Sample samples[] = {
      {"Image4(15)", 144, kArt.playerPiece},
      {"Image4(24)", 192, kArt.computerPiece},
      {"Image1", 240, kArt.neutralPiece},
      {"Image4(37)", 296, kArt.vortex},
  };
  for (const Sample& s : samples)
    addControl({.name = s.name,
                .kind = ControlKind::Picture,
                .left = 256,
                .top = s.top,
                .width = kCellSide,
                .height = kCellSide,
                .picture = s.picture,
                .tooltip = "클릭!",
                .transparent = true});

  for (const Caption& c : kCaptions)
    addControl({.name = c.name,
                .kind = ControlKind::Label,
                .left = c.left,
                .top = c.top,
                .width = c.width,
                .height = c.height,
                .text = c.text,
                .foreground = c.color,
                .transparent = true,
                .wordWrap = c.wordWrap});

  addControl({.name = "Picture1",
              .kind = ControlKind::Bar,
              .left = 32,
              .top = 336,
              .width = 193,
              .height = 17,
              .background = kWhite});
  // Shares its top left corner with Picture1 but covers 81 of its 193 pixels, so together they
  // show a sample gauge that is partly full.
  addControl({.name = "Picture2",
              .kind = ControlKind::Bar,
              .left = 32,
              .top = 336,
              .width = 81,
              .height = 17,
              .background = kPink});
  // A sample of the special-attack button: it only shows what the real one looks like.
  addControl({.name = "Command1(1)",
              .kind = ControlKind::Button,
              .left = 232,
              .top = 336,
              .width = 33,
              .height = 17,
              .text = "필살",
              .background = kRose,
              .font = {"굴림", 8.25, false}});
  addControl(
      {.name = "Label2",
       .kind = ControlKind::Label,
       .left = 272,
       .top = 336,
       .width = 193,
       .height = 41,
       .text = "-> 필살기 게이지가 꽉 차면 필살기     사용이 가능하다.                          적을 없앨수 "
               "있다.",
       .foreground = kNavy,
       .transparent = true,
       .wordWrap = true});
  addControl({.name = "Label4(0)",
              .kind = ControlKind::Label,
              .left = 32,
              .top = 384,
              .width = 366,
              .height = 16,
              .text = "< 각 그림을 클릭하면 자세한 도움말이 나옵니다! >",
              .foreground = kYellow,
              .transparent = true,
              .font = {"굴림", 12, false}});
  // The action captures this, so it must not be run after the screen is gone.
  addControl({.name = "com(0)",
              .kind = ControlKind::Button,
              .left = 416,
              .top = 384,
              .width = 33,
              .height = 25,
              .text = "OK",
              .background = kRose},
             [this] { flow().handOver(HandOver::HelpOk); });
}

// The example board is one picture; its cells lie over it to carry their tooltips.
void HelpScreen::addExampleBoard() {
  addControl({.name = "exampleBoard",
              .kind = ControlKind::Picture,
              .left = kBoardLeft,
              .top = kBoardTop,
              .width = kCellSide * kBoardSide,
              .height = kCellSide * kBoardSide,
              .picture = kArt.exampleBoard,
              .transparent = true});
  // Cells are numbered row by row: row 2, column 1 becomes exampleCell(13) at left 64, top 200.
  // Cells without a tip are still added, with an empty tooltip, so the numbering has no gaps.
  for (int row = 0; row < kBoardSide; ++row)
    for (int column = 0; column < kBoardSide; ++column) {
      const bool tipped = std::any_of(std::begin(kTippedCells), std::end(kTippedCells),
                                      [&](TippedCell t) { return t.row == row && t.column == column; });
      addControl({.name = "exampleCell(" + std::to_string(row * kBoardSide + column) + ")",
                  .kind = ControlKind::Picture,
                  .left = kBoardLeft + kCellSide * column,
                  .top = kBoardTop + kCellSide * row,
                  .width = kCellSide,
                  .height = kCellSide,
                  .tooltip = tipped ? "클릭" : "",
                  .transparent = true});
    }
}

}  // namespace omok
