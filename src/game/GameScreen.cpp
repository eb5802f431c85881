/*
 * Builds the game window and keeps what it shows in step with the board. The constructor creates
 * the controls, the named variables, the menus and the timers, and keeps pointers to the controls
 * that change during play. Piece changes go through setCell(), which writes the board code and the
 * cell's picture together; replaceBoard() uses it for whole boards. The gauge and the strike bars
 * are separate controls that are resized, moved or hidden here as play goes on.
 */
#include "game/GameScreen.h"

#include <limits>

#include "board/PieceLook.h"
#include "board/StageTable.h"
#include "host/CellNames.h"
#include "host/Query.h"

namespace omok {

namespace {

constexpr Color kWood{222, 184, 120};
// Cells are one unit wider than their pitch, so neighbours share an edge: column 0 spans 112 to
// 145 and column 1 starts at 144.
constexpr double kBoardLeft = 112, kBoardTop = 8, kCellPitch = 32, kCellSide = 33;

struct SideButtonLook {
  int index;
  double top, height;
  const char* caption;
  Color background;
  const char* picture;
};

// Index 2 is absent because dasi(2) is the panel behind these buttons, created separately. The
// index is also the number sideButtonClick() switches on.
constexpr SideButtonLook kSideButtons[] = {
    {0, 32, 57, "미술실", {192, 255, 192}, "side_gallery.ico"},
    {1, 104, 57, "미니게임", {255, 224, 192}, "side_minigame.ico"},
    {3, 160, 57, "도 움 말", {255, 255, 192}, "side_help.ico"},
    {4, 216, 49, "필 살 기", {192, 255, 255}, "side_special.ico"},
    {5, 376, 57, "게임 끝", {192, 192, 255}, "side_end.ico"},
};

constexpr Color kStrikeColors[5] = {
    {255, 192, 192}, {255, 128, 128}, {255, 0, 0}, {255, 0, 0}, {255, 128, 128}};

std::string indexedName(std::string_view array, int i) {
  return std::string(array) + "(" + std::to_string(i) + ")";
}

}  // namespace

// The handlers and variables set up here capture this screen or refer to its fields, so they are
// valid only as long as the screen lives.
GameScreen::GameScreen(ScreenContext context) : Screen(FormId::Game, context) {
  window = {.title = "< 토 롱 오 목>", .width = 540, .height = 520, .background = {0, 0, 0}};
  addControls();
  addVariables();

  // The first string of an entry is the name menu() compares, the second is its caption. Renaming
  // an entry here without changing menu() would leave it without effect.
  menus = {
      {"menu",
       "게임",
       {{"new", "새게임", {{"처음", "처음부터", {}}, {"다시", "이번탄 다시", {}}}},
        {"mini", "미니게임", {}}}},
      {"HELP", "도움말", {{"about", "About", {}}, {"PLAY", "하는방법", {}}, {"hint", "흰트", {}}}},
      {"특별", "특별", {{"에디터", "에디터", {}}}},
  };

  // The timer number is captured by value and selects the animation: 1 and 2 the blink chases of
  // player and computer, 3 the neutral pieces, 4 the vortices.
  for (int t = 1; t <= 4; ++t)
    addTimer("Timer" + std::to_string(t), 400, true, [this, t] { animationTick(t); });
  addTimer("Timer5", 1000, true, [this] { playClockTick(); });
}

// The pointers returned by addControl() are stored and used long afterwards, so the controls must
// keep their addresses while the screen exists.
void GameScreen::addControls() {
  dasi_[2] = &addControl({.name = "dasi(2)",
                          .kind = ControlKind::Button,
                          .left = 8,
                          .top = 8,
                          .width = 89,
                          .height = 441,
                          .picture = "side_panel.bmp",
                          .stretch = true});
  for (const SideButtonLook& look : kSideButtons) {
    dasi_[look.index] = &addControl({.name = indexedName("dasi", look.index),
                                     .kind = ControlKind::Button,
                                     .left = 24,
                                     .top = look.top,
                                     .width = 57,
                                     .height = look.height,
                                     .picture = look.picture,
                                     .text = look.caption,
                                     .background = look.background},
                                    [this, i = look.index] { sideButtonClick(i); });
  }

  addControl({.name = "Text1",
              .kind = ControlKind::TextBox,
              .left = 12,
              .top = 272,
              .width = 81,
              .height = 18,
              .text = "방금 둔 좌표",
              .align = Align::Center});
  const Control lastMoveBox{
      .kind = ControlKind::TextBox, .top = 296, .width = 19, .height = 18, .align = Align::Center};
  // Both boxes start as copies of one template and differ only in name, left edge and tooltip.
  Control column = lastMoveBox, row = lastMoveBox;
  column.name = "da", column.left = 48, column.tooltip = "가로";
  row.name = "daa", row.left = 64, row.tooltip = "세로";
  da_ = &addControl(column);
  daa_ = &addControl(row);

  for (int r = 0; r < kBoardSize; ++r) {
    for (int k = 0; k < kBoardSize; ++k) {
      // Each handler copies its row and column, since the loop variables are gone by the time a
      // click arrives.
      cells_[r][k] = &addControl({.name = cellControlName({r, k}),
                                  .kind = ControlKind::Picture,
                                  .left = kBoardLeft + kCellPitch * k,
                                  .top = kBoardTop + kCellPitch * r,
                                  .width = kCellSide,
                                  .height = kCellSide,
                                  .background = kWood},
                                 [this, r, k] {
                                   clickCell({r, k});
                                 });
    }
  }

  const Control track{.name = "bapic",
                      .kind = ControlKind::Bar,
                      .left = 112,
                      .top = 432,
                      .width = kTrackWidth,
                      .height = 17,
                      .background = {255, 255, 255},
                      .clickable = false};
  addControl(track);
  // The filled part is a copy of the track at the same place, starting with no width; setGauge()
  // widens it. Only this one needs a stored pointer, as the track stays as it is.
  Control bar = track;
  bar.name = "barpic";
  bar.width = 0;
  bar.background = {255, 192, 192};
  barpic_ = &addControl(bar);

  // Created hidden and without a position, which showStrikeBars() supplies once a line is found.
  // They lie over the cells but take no clicks.
  for (int i = 0; i < 5; ++i) {
    wbar_[i] = &addControl({.name = indexedName("wbar", i),
                            .kind = ControlKind::Bar,
                            .width = kCellSide,
                            .height = 10.0 / 3.0,
                            .background = kStrikeColors[i],
                            .visible = false,
                            .clickable = false});
  }

  const Control label{.kind = ControlKind::Label,
                      .transparent = true,
                      .autoSize = true,
                      .font = {"개성체", 18, true},
                      .clickable = false};
  Control title = label, clock = label;
  title.name = "Label1", title.left = 152, title.top = 488, title.text = "* 플레이 시간:";
  // The caption itself holds the play time: playTime() reads the digits before "초" and the clock
  // tick writes back one more. The text must therefore start with a number.
  clock.name = "timelb", clock.left = 328, clock.top = 488, clock.text = "0초";
  addControl(title);
  timelb_ = &addControl(clock);
}

// The per-game variables the runner may print and set, by their names.
void GameScreen::addVariables() {
  // The highest stage is the empty board that follows the eighth stage, so 8 is allowed as well as
  // 0 to 7.
  variables.number("stage", stage, 0, kLayoutCount - 1);
  variables.number("specialGauge", specialGauge, 0, kFullGauge);
  variables.number("specialArmed", specialArmed, 0, 1);
  variables.number("editorMode", editorMode, 0, 1);
  variables.number("editorBrush", editorBrush, 0, 3);
  variables.number("computerMoveCount", computerMoveCount, 0, std::numeric_limits<int>::max());
  variables.number("lineFound", lineFound, 0, 1);
  variables.number("winnerCode", winnerCode, 0, kComputer);
  // -1 before the first move.
  variables.number("lastMoveRow", lastMoveRow, -1, kBoardSize - 1);
  variables.number("lastMoveColumn", lastMoveColumn, -1, kBoardSize - 1);
  variables.readOnly("playerBlinkLit", [this] { return Value{animation.playerBlinkLit()}; });
  variables.readOnly("computerBlinkLit", [this] { return Value{animation.computerBlinkLit()}; });
  variables.readOnly("usedLoneSpots.count",
                     [this] { return Value{static_cast<double>(memory.usedLoneSpots.count())}; });
  variables.custom(
      "board", [this] { return Value{boardRows(board)}; },
      [this](std::string_view rows) {
        // The text is parsed completely before anything is written, so bad input returns false and
        // leaves the board unchanged.
        const std::optional<std::string> text = parseText(rows);
        const std::optional<Board> codes = text ? parseBoardRows(*text) : std::nullopt;
        if (codes) replaceBoard(*codes);
        return codes.has_value();
      });

  // A property is the text after the cell name and a getter, so "cell(g6).code" reads the code of
  // row 6, column 6. The getters capture nothing, which lets them be plain function pointers.
  struct CellProperty {
    const char* suffix;
    Value (*get)(const GameScreen&, Cell);
  };
  static constexpr CellProperty kCellProperties[] = {
      {").code", [](const GameScreen& s, Cell c) { return Value{static_cast<double>(s.board.at(c))}; }},
      {").picture", [](const GameScreen& s, Cell c) { return Value{PictureName{s.cellControl(c).picture}}; }},
      {").tooltip", [](const GameScreen& s, Cell c) { return Value{s.cellControl(c).tooltip}; }},
  };
  for (const CellProperty& p : kCellProperties) {
    variables.family("cell(", p.suffix, [this, get = p.get](std::string_view name) -> std::optional<Value> {
      const std::optional<Cell> c = parseCellName(name);
      // A name that is no cell gives no value instead of an index outside the grids.
      if (!c) return std::nullopt;
      return get(*this, *c);
    });
  }
  // One handler serves both cycles: the pair supplies the name and the member function to call for
  // the cell.
  for (auto [name, phase] : {std::pair{"neutralPhase(", &CellAnimation::neutralPhase},
                             std::pair{"vortexPhase(", &CellAnimation::vortexPhase}}) {
    // Captured by copy under their own names: clang 14 cannot capture a structured binding.
    variables.family(name, ")", [this, phase = phase](std::string_view cell) -> std::optional<Value> {
      const std::optional<Cell> c = parseCellName(cell);
      if (!c) return std::nullopt;
      return Value{static_cast<double>((animation.*phase)(*c))};
    });
  }
  for (auto [name, lists] : {std::pair{"answeredFours(", &OpponentMemory::answeredFours},
                             std::pair{"answeredThrees(", &OpponentMemory::answeredThrees}}) {
    variables.family(name, ").count",
                     [this, lists = lists](std::string_view direction) -> std::optional<Value> {
                       // The argument is a direction index, 0 for rows up to 3 for anti-diagonals,
                       // and picks one of the four lists.
                       const std::optional<int> d = parseIndexArgument(direction, kDirectionCount);
                       if (!d) return std::nullopt;
                       return Value{static_cast<double>((memory.*lists)[*d].count())};
                     });
  }
}

// Writes the code and the look of a cell in one step, so the two cannot drift apart. A disguise
// changes only the picture and only when laying: a player piece laid as "xx.ico" looks like a
// vortex but still counts as kPlayer.
void GameScreen::setCell(Cell c, CellWrite how, CellCode code, std::string_view disguise) {
  const PieceLook look = pieceLook(code);
  board.set(c, code);
  Control& cell = cellControl(c);
  switch (how) {
    case CellWrite::Lay:
      cell.picture = disguise.empty() ? look.resting : disguise;
      cell.tooltip.clear();
      break;
    // A played piece may look different from a resting one: the computer's shows "y3.ico" here but
    // "y.ico" when laid. It also gets its side's tooltip.
    case CellWrite::Play:
      cell.picture = look.played;
      cell.tooltip = look.tooltip;
      break;
    // Painting leaves the tooltip as it was.
    case CellWrite::Paint: cell.picture = look.resting; break;
  }
}

// Goes through setCell() for each cell, so pictures follow the new codes and old tooltips are
// cleared.
void GameScreen::replaceBoard(const Board& codes) {
  for (int r = 0; r < kBoardSize; ++r)
    for (int k = 0; k < kBoardSize; ++k) setCell({r, k}, CellWrite::Lay, codes.at(r, k));
}

// The bar's width is the gauge's share of the track, so half a gauge fills half of it. The value
// is not limited here; callers pass 0 to kFullGauge.
void GameScreen::setGauge(double value) {
  specialGauge = value;
  barpic_->width = specialGauge / kFullGauge * kTrackWidth;
}

// The bars run along the line a little shorter than a cell apart.
std::array<GameScreen::BarPlace, 5> GameScreen::strikeBarPlaces(const FiveLine& line) {
  // The step is 33 - 4/3, about 31.67, against a cell pitch of 32. For a row starting at g5 the
  // first bar is at left 112 + 160 = 272 and top 8 + 192 + 33 = 233, and the fifth at about
  // 398.67.
  constexpr double kStep = kCellSide - 4.0 / 3.0;
  const DirectionStep step = kDirectionSteps[line.direction];
  // On an anti-diagonal the column step is -1, so dx is negative and the bars run down to the
  // left.
  const double dx = kStep * step.columnStep, dy = kStep * step.rowStep;
  const Cell start = line.cells[0];
  std::array<BarPlace, 5> places{};
  places[0] = {kBoardLeft + kCellPitch * start.column, kBoardTop + kCellPitch * start.row + kCellSide};
  for (int i = 1; i < 5; ++i) places[i] = {places[i - 1].left + dx, places[i - 1].top + dy};
  return places;
}

void GameScreen::showStrikeBars(const FiveLine& line) {
  const std::array<BarPlace, 5> places = strikeBarPlaces(line);
  for (int i = 0; i < 5; ++i) {
    wbar_[i]->visible = true;
    wbar_[i]->left = places[i].left;
    wbar_[i]->top = places[i].top;
  }
}

// Only the visibility changes; the old positions remain until the next line overwrites them.
void GameScreen::hideStrikeBars() {
  for (Control* bar : wbar_) bar->visible = false;
}

}  // namespace omok
