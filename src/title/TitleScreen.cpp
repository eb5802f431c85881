#include "title/TitleScreen.h"

#include <limits>

#include "title/PlayCounter.h"

namespace omok {

TitleScreen::TitleScreen(ScreenContext context) : Screen(FormId::Title, context) {
  window = {.title = "", .width = 690, .height = 339, .frameless = true, .closeBox = false};
  // The title picture is a little larger than the window; its right and bottom edges are cut off.
  surface.push_back(
      {.kind = DrawOp::Kind::Blit, .x = 0, .y = 0, .width = 693, .height = 341, .picture = kTitlePicture});

  icon_ = &addControl({.name = "Image1",
                       .kind = ControlKind::Picture,
                       .left = 376,
                       .top = 40,
                       .width = 32,
                       .height = 32,
                       .picture = kFirstIcon,
                       .transparent = true,
                       .clickable = false});
  // Lies over the start button drawn in the title picture.
  addControl({.name = "start",
              .kind = ControlKind::Label,
              .left = 522,
              .top = 120,
              .width = 145,
              .height = 37,
              .tooltip = "여기를 클릭하면 게임을 시작합니다.",
              .transparent = true},
             [this] { startClick(); });

  // Started by the start handler, once the greeting is answered.
  iconTimer_ = &addTimer("Timer1", 0, false, [this] { tick(); });

  variables.number("playCount", playCount, 0, std::numeric_limits<int>::max());
  variables.readOnly("iconFrame", [this] { return Value{static_cast<double>(iconFrame)}; });
  variables.readOnly("iconTick", [this] { return Value{static_cast<double>(iconTick)}; });
}

void TitleScreen::load() {
  host().sound().playLoop(id(), kMusic);
  centreWindow();
  countThisStart();
  if (std::optional<std::string> greeting = playGreeting(playCount))
    host().message("", *greeting, Buttons::Ok);
  iconTimer_->setInterval(kIconMs);
  iconTimer_->start();
  iconFrame = 0;
}

// Read and rewritten once, when the screen is made, in one step another copy of the game cannot
// come between. A missing or unreadable counter greets a first start; one that cannot be read or
// written is left as it is.
void TitleScreen::countThisStart() {
  const FileUpdate done = host().updateFile(kPlayCounterFile, kPlayCounterReadLimit,
                                            [this](const std::optional<std::string>& start) {
                                              playCount = start ? readPlayCount(*start).value_or(1) : 1;
                                              return playCountLine(nextPlayCount(playCount));
                                            });
  if (done == FileUpdate::Busy)
    host().warn(std::string(kPlayCounterFile) + " is in use by another program; this start is not counted");
  else if (done != FileUpdate::Replaced)
    host().warn("cannot write " + std::string(kPlayCounterFile) + "; this start is not counted");
}

void TitleScreen::tick() {
  if (iconTick == 0) {
    icon_->picture = iconFrame == 0 ? "by.ico" : "bx.ico";
    iconFrame = iconFrame == 0 ? 1 : 0;
    iconTick = 1;
  } else {
    iconTick = 0;
  }
}

void TitleScreen::startClick() {
  const bool offered = playCount < kOpeningOfferedBelow;
  const bool opening =
      offered && host().message("오프닝", "스토리(오프닝)을 보실건가요?", Buttons::YesNo) == Answer::Yes;
  flow().handOver(opening ? HandOver::OpeningYes : HandOver::OpeningNo);
}

}  // namespace omok
