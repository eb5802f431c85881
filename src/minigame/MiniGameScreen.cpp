/*
 * Runs a game of watching three icons jump and then recalling where one of them stood. startGame
 * clears the cells and starts the jump timer; each tick of it moves the icons, and the nineteenth
 * hands over to the question timer. That timer's tick hides the icons, picks one and marks its
 * cell in answerMark. A click on a cell is then judged by that mark, and the flow is told whether
 * it was right. moveCount ties the stages together: clicks count when it stands at exactly kJumps.
 */
#include "minigame/MiniGameScreen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "host/Effects.h"
#include "host/Text.h"

namespace omok {

namespace {

constexpr Color kMint{192, 255, 192};
constexpr Color kGreen{0, 192, 0};
constexpr Color kButtonGreen{128, 255, 128};
constexpr Color kSky{192, 255, 255};
constexpr Color kBlack{0, 0, 0};
// Neighbouring cells stand 40 apart, so their edges overlap by one: the cell at 264 reaches to
// 305, the next starts at 304.
constexpr double kCellSide = 41;

struct CellPlace {
  double left, top;
};
// The index is the cell number that drawJump draws and that iconPos and answerMark use, so
// reordering the entries moves cells on the screen.
constexpr CellPlace kCellPlaces[kMiniGameCells] = {
    {384, 56},  {224, 16},  {184, 256}, {344, 16},  {424, 216}, {304, 16}, {264, 16},  {424, 256}, {224, 56},
    {424, 136}, {184, 136}, {224, 96},  {184, 216}, {424, 176}, {384, 96}, {312, 168}, {184, 176}, {384, 16},
};

// How the question names each icon.
constexpr const char* kIconNames[kMiniGameIcons] = {"타타루기", "해적", "주인공"};

constexpr std::string_view kHelpLines[] = {
    "이 게임은 시작버튼을 누르면 시작됩니다.",
    "게임 방법은 시작버튼을 누르면 3가지의 아이콘이",
    "돌아다닙니다. 19번 돌아다니다가 갑자기 사라집니다.",
    " <타타루기가 사라진곳을 찾으세요> 라고 나오면",
    "타타루기가 마지막에 사라진곳을 마우스로 클릭 하시면 ",
    "됩니다.",
};

Value number(int v) {
  return Value{static_cast<double>(v)};
}

}  // namespace

MiniGameScreen::MiniGameScreen(ScreenContext context) : Screen(FormId::MiniGame, context) {
  window = {.title = "미니게임", .width = 637, .height = 477, .background = kMint};
  addControls();
  addVariables();
  // startGame first starts this timer, and the last jump starts the question's.
  jumpTimer_ = &addTimer("Timer1", kJumpMs, false, [this] { jump(); });
  questionTimer_ = &addTimer("Timer2", kQuestionMs, false, [this] { question(); });
}

void MiniGameScreen::addControls() {
  addControl({.name = "Label1",
              .kind = ControlKind::Label,
              .left = 8,
              .top = 8,
              .width = 184,
              .height = 24,
              .text = "마지막 자리 찾기",
              .foreground = kSky,
              .background = kBlack,
              .font = {"굴림", 18, false}});
  // Each click handler captures its own k by value, so it still knows its cell after the loop has
  // moved on.
  for (int k = 0; k < kMiniGameCells; ++k)
    cells_[static_cast<std::size_t>(k)] = &addControl({.name = "Picture1(" + std::to_string(k) + ")",
                                                       .kind = ControlKind::Picture,
                                                       .left = kCellPlaces[k].left,
                                                       .top = kCellPlaces[k].top,
                                                       .width = kCellSide,
                                                       .height = kCellSide,
                                                       .background = kGreen,
                                                       .border = true},
                                                      [this, k] { answer(k); });
  start_ = &addControl({.name = "Command1",
                        .kind = ControlKind::Button,
                        .left = 272,
                        .top = 320,
                        .width = 49,
                        .height = 25,
                        .text = "시작",
                        .background = kButtonGreen},
                       [this] { startGame(); });
  addControl({.name = "Command2",
              .kind = ControlKind::Button,
              .left = 328,
              .top = 320,
              .width = 65,
              .height = 25,
              .text = "도움말",
              .background = kButtonGreen},
             [this] { showHelp(); });
}

void MiniGameScreen::addVariables() {
  variables.number("moveCount", moveCount, 0, kJumps);
  variables.number("askedIcon", askedIcon, 0, kMiniGameIcons - 1);
  // The returned lambda refers to the member array itself, not to a copy, so a lookup sees the
  // cells as they are at that moment. An index that does not parse within the range yields no
  // value.
  const auto perIcon = [](const std::array<int, kMiniGameIcons>& cells) {
    return [&cells](std::string_view i) -> std::optional<Value> {
      if (std::optional<int> n = parseIndexArgument(i, kMiniGameIcons))
        return number(cells[static_cast<std::size_t>(*n)]);
      return std::nullopt;
    };
  };
  variables.family("iconPos(", ")", perIcon(iconPos));
  variables.family("prevIconPos(", ")", perIcon(prevIconPos));
  variables.family("answerMark(", ")", [this](std::string_view i) -> std::optional<Value> {
    if (std::optional<int> n = parseIndexArgument(i, kMiniGameCells))
      return number(answerMark[static_cast<std::size_t>(*n)]);
    return std::nullopt;
  });
}

void MiniGameScreen::load() {
  DrawOp photo;
  photo.kind = DrawOp::Kind::Blit;
  photo.picture = kArt.background;
  photo.width = 640, photo.height = 480;
  // Replaces the whole drawing list, so loading again does not pile up backgrounds. The picture is
  // 3 larger than the window each way and covers it fully.
  surface = {photo};
  centreWindow();
}

void MiniGameScreen::startGame() {
  // Stays off until answer turns it on again, so the button cannot restart a game in mid-jump.
  start_->enabled = false;
  for (int k = 0; k < kMiniGameCells; ++k) {
    cell(k).picture.clear();
    // Takes back what a wrong answer set on the cell it revealed.
    cell(k).inSight = false;
    cell(k).enabled = true;
    answerMark[static_cast<std::size_t>(k)] = 0;
  }
  jumpTimer_->setInterval(kJumpMs);
  jumpTimer_->start();
  questionTimer_->stop();
  // All zeros, so the first jump clears the picture of cell 0, which the loop above has already
  // emptied.
  prevIconPos = {};
  iconPos = {};
  moveCount = 0;
  askedIcon = 0;
}

void MiniGameScreen::jump() {
  // The old pictures go before the new ones are set: an icon may land on a cell another has just
  // left, and clearing afterwards would wipe it out.
  for (int k : prevIconPos) cell(k).picture.clear();
  iconPos = drawJump([this] { return host().random(); });
  for (int icon = 0; icon < kMiniGameIcons; ++icon)
    cell(iconPos[static_cast<std::size_t>(icon)]).picture = kArt.icons[static_cast<std::size_t>(icon)];
  // A count at or past the last jump ends the jumps on this one.
  if (moveCount >= kJumps - 1) {
    // The last positions stay in view for this interval before question hides them.
    questionTimer_->setInterval(kQuestionMs);
    questionTimer_->start();
    jumpTimer_->stop();
    // The first jump sees a count of 0 and the nineteenth 18. A larger count is pulled back to 18,
    // so that the increment below gives exactly the 19 that answer asks for.
    moveCount = kJumps - 1;
  }
  ++moveCount;
  prevIconPos = iconPos;
}

// Asked once per game: the timer is stopped before the box opens, so a tick that a platform
// delivers while the box is up finds it stopped.
void MiniGameScreen::question() {
  if (!questionTimer_->enabled()) return;
  questionTimer_->stop();
  // iconPos itself is kept: answer needs it to show the right cell after a miss.
  for (int k : iconPos) cell(k).picture.clear();
  askedIcon = drawBelow(host().random(), kMiniGameIcons);
  // The three cells of a jump differ, so this marks the asked icon's cell and no other icon's.
  answerMark[static_cast<std::size_t>(iconPos[static_cast<std::size_t>(askedIcon)])] = 1;
  host().message("골라", std::string(kIconNames[askedIcon]) + "의 마지막자릴 고르시오", Buttons::Ok);
}

void MiniGameScreen::answer(int k) {
  // Ignores clicks before the first game and while the icons are still jumping.
  if (moveCount != kJumps) return;
  start_->enabled = true;
  // Holds the index within both the icon table and iconPos, whatever askedIcon has been set to.
  const std::size_t asked = static_cast<std::size_t>(std::clamp(askedIcon, 0, kMiniGameIcons - 1));
  const char* icon = kArt.icons[asked];
  if (answerMark[static_cast<std::size_t>(k)] == 1) {
    cell(k).picture = icon;
    host().sound().playEffect(effects::kAnswerRight);
    host().message("good", "오! 맞쳤어요 ^.^!", Buttons::Ok);
    disableCells();
    flow().handOver(HandOver::MiniGameRight);
  } else {
    // The player sees where it was while the box tells them they missed it.
    cell(iconPos[asked]).picture = icon;
    host().sound().playEffect(effects::kAnswerWrong);
    cell(iconPos[asked]).inSight = true;
    host().message("no", "틀리셨군요.", Buttons::Ok);
    // The cells go dead after the box is closed and before the flow moves on, so a further click
    // cannot answer the same question twice.
    disableCells();
    flow().handOver(HandOver::MiniGameWrong);
  }
}

void MiniGameScreen::desktopClose() {
  flow().handOver(HandOver::MiniGameWrong);
}

// Lasts until startGame enables the cells again.
void MiniGameScreen::disableCells() {
  for (int k = 0; k < kMiniGameCells; ++k) cell(k).enabled = false;
}

void MiniGameScreen::showHelp() {
  host().message("도움말", joinWithCr(kHelpLines) + "\r", Buttons::Ok);
}

}  // namespace omok
