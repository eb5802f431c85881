#include "game/GameScreen.h"

#include <charconv>

#include "host/Query.h"

namespace omok {

namespace {

constexpr Color kWood{222, 184, 120};

struct SideButtonLook {
  int index;
  double top, height;
  const char* caption;
  Color background;
  const char* picture;
};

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

// "dasi(4)" with array "dasi" -> 4.
std::optional<int> parseIndexed(std::string_view name, std::string_view array) {
  if (name.size() < array.size() + 3 || name.substr(0, array.size()) != array || name[array.size()] != '(' ||
      name.back() != ')')
    return std::nullopt;
  std::string_view digits = name.substr(array.size() + 1, name.size() - array.size() - 2);
  int value = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || p != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// "cell(g6).picture" -> {g6, "picture"}
std::optional<std::pair<Cell, std::string_view>> parseCellQuery(std::string_view name,
                                                                std::string_view array) {
  std::size_t close = name.find(')');
  if (name.substr(0, array.size() + 1) != std::string(array) + "(" || close == std::string_view::npos)
    return std::nullopt;
  std::optional<Cell> cell = parseCellName(name.substr(array.size() + 1, close - array.size() - 1));
  if (!cell) return std::nullopt;
  std::string_view rest = name.substr(close + 1);
  if (!rest.empty() && rest.front() == '.') rest.remove_prefix(1);
  return std::make_pair(*cell, rest);
}

}  // namespace

GameScreen::GameScreen(ScreenContext context) : Screen(FormId::Form1, context) {
  window.title = "< 토 롱 오 목>";
  window.width = 540;
  window.height = 520;
  window.background = {0, 0, 0};

  Control panel;
  panel.name = "dasi(2)";
  panel.kind = ControlKind::Button;
  panel.left = 8, panel.top = 8, panel.width = 89, panel.height = 441;
  panel.picture = "side_panel.bmp";
  panel.stretch = true;
  dasi_[2] = &addControl(panel);

  for (const SideButtonLook& look : kSideButtons) {
    Control b;
    b.name = indexedName("dasi", look.index);
    b.kind = ControlKind::Button;
    b.left = 24, b.top = look.top, b.width = 57, b.height = look.height;
    b.text = look.caption;
    b.background = look.background;
    b.picture = look.picture;
    dasi_[look.index] = &addControl(b);
  }

  Control caption;
  caption.name = "Text1";
  caption.kind = ControlKind::TextBox;
  caption.left = 12, caption.top = 272, caption.width = 81, caption.height = 18;
  caption.text = "방금 둔 좌표";
  caption.align = Align::Center;
  addControl(caption);
  for (auto [box, left, tip] : {std::tuple{&da_, 48.0, "가로"}, std::tuple{&daa_, 64.0, "세로"}}) {
    Control c;
    c.name = box == &da_ ? "da" : "daa";
    c.kind = ControlKind::TextBox;
    c.left = left, c.top = 296, c.width = 19, c.height = 18;
    c.tooltip = tip;
    c.align = Align::Center;
    *box = &addControl(c);
  }

  for (int r = 0; r < kBoardSize; ++r) {
    for (int k = 0; k < kBoardSize; ++k) {
      Control cell;
      cell.name = indexedName(std::string(1, static_cast<char>('a' + r)), k);
      cell.kind = ControlKind::Picture;
      cell.left = 112 + 32 * k, cell.top = 8 + 32 * r, cell.width = 33, cell.height = 33;
      cell.background = kWood;
      cells_[r][k] = &addControl(cell);
    }
  }

  Control track;
  track.name = "bapic";
  track.kind = ControlKind::Bar;
  track.left = 112, track.top = 432, track.width = kTrackWidth, track.height = 17;
  track.background = {255, 255, 255};
  track.clickable = false;
  addControl(track);
  Control bar = track;
  bar.name = "barpic";
  bar.width = 0;
  bar.background = {255, 192, 192};
  barpic_ = &addControl(bar);

  for (int i = 0; i < 5; ++i) {
    Control w;
    w.name = indexedName("wbar", i);
    w.kind = ControlKind::Bar;
    w.width = 33, w.height = 10.0 / 3.0;
    w.background = kStrikeColors[i];
    w.visible = false;
    w.clickable = false;
    wbar_[i] = &addControl(w);
  }

  Control label;
  label.kind = ControlKind::Label;
  label.font = {"개성체", 18, true};
  label.transparent = true;
  label.autoSize = true;
  label.clickable = false;
  label.name = "Label1";
  label.left = 152, label.top = 488;
  label.text = "* 플레이 시간:";
  addControl(label);
  label.name = "timelb";
  label.left = 328;
  label.text = "0초";
  timelb_ = &addControl(label);

  menus = {
      {"menu",
       "게임",
       {{"new", "새게임", {{"처음", "처음부터", {}}, {"다시", "이번탄 다시", {}}}},
        {"mini", "미니게임", {}}}},
      {"HELP", "도움말", {{"about", "About", {}}, {"PLAY", "하는방법", {}}, {"hint", "흰트", {}}}},
      {"특별", "특별", {{"에디터", "에디터", {}}}},
  };

  for (int t = 1; t <= 4; ++t)
    addTimer("Timer" + std::to_string(t), 400, true, [this, t] { animationTick(t); });
  addTimer("Timer5", 1000, true, [this] { playClockTick(); });
}

void GameScreen::click(const std::string& control) {
  if (std::optional<int> i = parseIndexed(control, "dasi")) return sideButtonClick(*i);
  if (control.size() >= 4 && control[0] >= 'a' && control[0] <= 'm') {
    if (std::optional<int> k = parseIndexed(control, control.substr(0, 1)); k && onBoard(0, *k))
      return clickCell({control[0] - 'a', *k});
  }
}

void GameScreen::replaceBoard(const Board& codes) {
  static constexpr const char* kRestingPicture[] = {"", "x.ico", "y.ico", "z2.ico", "z.ico", "xx.ico"};
  board = codes;
  for (int r = 0; r < kBoardSize; ++r)
    for (int k = 0; k < kBoardSize; ++k) {
      showCell({r, k}, kRestingPicture[board.at(r, k)]);
      cellControl({r, k}).tooltip.clear();
    }
}

void GameScreen::setGauge(double value) {
  specialGauge = value;
  barpic_->width = specialGauge / 100 * kTrackWidth;
}

namespace {

// The per-game variables the runner may print and set, by their names.
constexpr std::pair<std::string_view, int GameScreen::*> kVariables[] = {
    {"stage", &GameScreen::stage},
    {"specialArmed", &GameScreen::specialArmed},
    {"editorMode", &GameScreen::editorMode},
    {"editorBrush", &GameScreen::editorBrush},
    {"computerMoveCount", &GameScreen::computerMoveCount},
    {"lineFound", &GameScreen::lineFound},
    {"winnerCode", &GameScreen::winnerCode},
    {"lastMoveRow", &GameScreen::lastMoveRow},
    {"lastMoveColumn", &GameScreen::lastMoveColumn},
};

}  // namespace

std::optional<std::string> GameScreen::query(std::string_view name) const {
  for (auto [key, variable] : kVariables)
    if (name == key) return formatNumber(this->*variable);
  if (name == "specialGauge") return formatNumber(specialGauge);
  if (name == "playerBlinkLit") return formatNumber(animation.playerBlinkLit());
  if (name == "computerBlinkLit") return formatNumber(animation.computerBlinkLit());
  if (name == "usedLoneSpots.count") return formatNumber(memory.usedLoneSpots.count());

  if (auto q = parseCellQuery(name, "cell")) {
    auto [cell, property] = *q;
    if (property == "code") return formatNumber(board.at(cell));
    if (property == "picture") return formatPicture(cellControl(cell).picture);
    if (property == "tooltip") return formatText(cellControl(cell).tooltip);
    return std::nullopt;
  }
  if (auto q = parseCellQuery(name, "neutralPhase"); q && q->second.empty())
    return formatNumber(animation.neutralPhase(q->first));
  if (auto q = parseCellQuery(name, "vortexPhase"); q && q->second.empty())
    return formatNumber(animation.vortexPhase(q->first));
  for (auto [list, lists] : {std::pair{"answeredFours", &memory.answeredFours},
                             std::pair{"answeredThrees", &memory.answeredThrees}}) {
    std::string_view n = name;
    if (n.size() > 6 && n.substr(n.size() - 6) == ".count") {
      if (std::optional<int> d = parseIndexed(n.substr(0, n.size() - 6), list); d && *d >= 0 && *d < 4)
        return formatNumber((*lists)[*d].count());
    }
  }
  return Screen::query(name);
}

bool GameScreen::set(std::string_view name, std::string_view value) {
  double* gauge = name == "specialGauge" ? &specialGauge : nullptr;
  int* variable = nullptr;
  for (auto [key, member] : kVariables)
    if (name == key) variable = &(this->*member);
  if (gauge != nullptr || variable != nullptr) {
    const std::optional<double> v = parseNumber(value);
    if (!v) return false;
    if (gauge != nullptr) *gauge = *v;
    if (variable != nullptr) *variable = static_cast<int>(*v);
    return true;
  }
  return Screen::set(name, value);
}

}  // namespace omok
