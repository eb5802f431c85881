#include <algorithm>
#include <cmath>

#include "game/GameScreen.h"
#include "game/InfoBoxes.h"

namespace omok {

namespace {

constexpr int kGameEndSeconds = 10000;

}  // namespace

void GameScreen::load() {
  editorMode = 0;
  editorBrush = 0;
  paintBackground();
  host().sound().playLoop(id(), "music1.mid");
  centreWindow();
  resetStageValues();
  stage = 0;
  setUpStage();
  host().message("미션", "--------------------------\n    엔딩 꼭 보세요^.^ \n--------------------------",
                 Buttons::Ok);
}

// Black on the left to full green near the right edge, one green step every two columns.
void GameScreen::paintBackground() {
  const int step = static_cast<int>(std::lround(window.height / 255.0));
  surface.clear();
  for (int x = 0; x < window.width; x += step) {
    DrawOp column;
    column.kind = DrawOp::Kind::FillRect;
    column.x = x, column.y = 0, column.width = step, column.height = window.height;
    column.color = {0, std::min(255, x / step), 0};
    surface.push_back(column);
  }
}

void GameScreen::sideButtonClick(int i) {
  switch (i) {
    case 0:
      if (editorMode == 1) return endEditor();
      return flow().handOver(HandOver::OpenGallery);
    case 1: return flow().handOver(HandOver::OpenMiniGame);
    case 3: return flow().handOver(HandOver::OpenHelp);
    case 4: return armSpecialAttack();
    case 5:
      if (playTime() < kGameEndSeconds) {
        host().message("--;", "10000초 이상 해야 사용 가능! 하하-_-", Buttons::Ok);
        return;
      }
      return host().quit();
    default: return;
  }
}

void GameScreen::menu(const std::string& name) {
  if (name == "처음") {
    stage = 0;
    setUpStage();
  } else if (name == "다시") {
    // Never below the first layout, so a won stage always hands the story a chapter it has.
    stage = stage > 0 ? stage - 1 : 0;
    setUpStage();
  } else if (name == "mini") {
    flow().handOver(HandOver::OpenMiniGame);
  } else if (name == "about") {
    host().message("About", aboutText(), Buttons::Ok);
  } else if (name == "PLAY") {
    flow().handOver(HandOver::OpenHelp);
  } else if (name == "hint") {
    host().message("흰트", hintText(), Buttons::Ok);
  } else if (name == "에디터") {
    startEditor();
  }
}

void GameScreen::keyDown(int code) {
  if (code == 13) {
    const std::string typed = host().input("치트코드", "치트키", "치트").value_or("");
    if (typed == "별똥별") {
      setUpStage();
    } else if (typed == "쿵") {
      return host().quit();
    }
  }
  if (editorMode == 1) chooseBrush(code);
}

// The caption up to its first "초" (at least one character), read as a decimal number.
int GameScreen::playTime() const {
  const std::string& caption = timelb_->text;
  std::size_t end = caption.find("초");
  if (end == 0 || end == std::string::npos) end = std::min<std::size_t>(1, caption.size());
  constexpr int kMost = 1'000'000'000;
  int seconds = 0;
  // Held at the most before the next digit is added, so the number never overflows.
  for (std::size_t i = 0; i < end && caption[i] >= '0' && caption[i] <= '9'; ++i)
    seconds = seconds >= kMost / 10 ? kMost : std::min(seconds * 10 + (caption[i] - '0'), kMost);
  return seconds;
}

void GameScreen::playClockTick() {
  timelb_->text = std::to_string(playTime() + 1) + "초";
}

void GameScreen::animationTick(int timer) {
  const CellAnimation::ShowPicture show = [this](Cell c, std::string_view picture) { showFrame(c, picture); };
  switch (timer) {
    case 1:
      if (specialGauge == kFullGauge)
        gaugeBar().background = consoleColor(static_cast<int>(host().random() * 15));
      return animation.tickPlayerChase(board, show);
    case 2: return animation.tickComputerChase(board, show);
    case 3: return animation.tickNeutralCycle(board, show);
    case 4: return animation.tickVortexCycle(board, show);
    default: return;
  }
}

}  // namespace omok
