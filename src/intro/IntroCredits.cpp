#include <algorithm>
#include <array>

#include "host/Effects.h"
#include "intro/IntroScreen.h"
#include "intro/LabelFit.h"

namespace omok {

namespace {

constexpr int kBrightnessStep = 7;
constexpr int kFadeDoneAbove = 250;
constexpr int kLongLinePhase = 4;  // the long line is set smaller
constexpr int kLastPhase = IntroScreen::kCreditCount - 1;
constexpr double kLongLinePoints = 15;
constexpr double kTitlePoints = 20;
constexpr int kDashMs = 50;

constexpr std::array<const char*, IntroScreen::kCreditCount> kCreditTexts{
    "토롱오목(타타루기편)",      "제작: 도토리",      "아이디: dotori77",
    "또 하나의 아이디: dotoree", "이 게임은.......?", "슈퍼울트라초강력서스펜스애로어드벤쳐시뮬레이션게임",
};

}  // namespace

void IntroScreen::creditsTick() {
  if (creditBrightness == 0 && creditPhase == 0) {
    jelb_->visible = true;
    showCreditText(kCreditTexts[0]);
  }
  const int grey = std::clamp(creditBrightness, 0, 255);
  jelb_->foreground = {grey, grey, grey};
  // Compared before the step is added, so no brightness can overflow.
  if (creditBrightness <= kFadeDoneAbove - kBrightnessStep) {
    creditBrightness += kBrightnessStep;
    return;
  }
  // The grey just set is never drawn: the next text starts from black in the same tick.
  creditBrightness = 0;
  jelb_->foreground = {0, 0, 0};
  // A phase past the last ends the credits too; one before the first starts them over.
  if (creditPhase >= kLastPhase) {
    startCartoon();
    return;
  }
  if (creditPhase == kLongLinePhase) jelb_->font.pointSize = kLongLinePoints;
  creditPhase = std::max(creditPhase + 1, 0);
  showCreditText(kCreditTexts[static_cast<std::size_t>(creditPhase)]);
}

void IntroScreen::showCreditText(const char* text) {
  jelb_->text = text;
  fitLabelToText(*jelb_);
  centreInWindow(*jelb_);
}

void IntroScreen::startCartoon() {
  jelb_->font.pointSize = kTitlePoints;
  fitLabelToText(*jelb_);
  introStep = 0;
  introScene = 0;
  introStarted = 1;
  sani_->visible = true;
  bimg_->visible = true;
  jelb_->visible = false;
  cartoon_->setInterval(kDashMs);
  credits_->stop();
  host().sound().playEffect(effects::kIntroDash);
}

}  // namespace omok
