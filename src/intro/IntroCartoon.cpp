#include "host/Effects.h"
#include "intro/IntroPictures.h"
#include "intro/IntroScreen.h"
#include "intro/LabelFit.h"

namespace omok {

namespace {

// Steps of a third of a pixel and its multiples, kept unrounded.
constexpr double kDash = 10.0 / 3;  // the dash to the left; the growth while introducing
constexpr double kHop = 20.0 / 3;   // the swing and the hops; the creature's rise
constexpr double kGrow = 2.0 / 3;   // the dashing hero's growth

constexpr double kDashEnd = 400.0 / 3;
constexpr double kTitleTop = 40.0 / 3;
constexpr double kStandTop = 640.0 / 3;
constexpr double kSpeechAbove = 60;
constexpr double kCheerAbove = 40.0 / 3;

constexpr int kFlashes = 6;
constexpr int kSwings = 6;
constexpr int kGrowSteps = 5;
constexpr int kRiseTicks = 19;
constexpr int kCheerTick = 12;

constexpr int kSayMs = 1000, kFlashMs = 100, kIntroduceMs = 500, kFinaleMs = 300;
constexpr int kTitleColor = 11;  // light cyan

// The positions are sums of thirds: nearly equal values compare as equal.
bool rightOf(double a, double b) {
  return a > b + 1e-9;
}

}  // namespace

void IntroScreen::cartoonTick() {
  if (introStarted == 0 || handedOver_) return;
  switch (introScene) {
    case 0: dashScene(); break;
    case 1: flashScene(); break;
    case 2: swingScene(); break;
    case 3: approachScene(); break;
    case 4: introduceScene(*ani_, "나는 주인공..^^"); break;
    case 5: introduceScene(*jani_, "나는 악당 타타루기"); break;
    case 6: pauseScene(); break;
    case 7: finaleScene(); break;
    default: break;
  }
}

void IntroScreen::setSpeech(const char* text) {
  glb_->text = text;
  fitLabelToText(*glb_);
}

void IntroScreen::dashScene() {
  if (rightOf(sani_->left, kDashEnd)) {
    // The step alternates 0 and 1; any other value counts as 0.
    const bool second = introStep == 1;
    sani_->picture = IntroPictures::kHeroRun[second ? 1 : 0];
    introStep = second ? 0 : 1;
    glb_->visible = true;
    sani_->left -= kDash;
    sani_->width += kGrow;
    sani_->height += kGrow;
    setSpeech("후다닥.......^^");
    return;
  }
  // Arrived: the line stays for one slow tick, then the screen clears for the flashes.
  glb_->visible = true;
  setSpeech("빨리 토롱오목 하러 가야지^^..");
  cartoon_->setInterval(kSayMs);
  if (introStep == 1) {
    introStep = 0;
    return;
  }
  glb_->visible = false;
  bimg_->visible = false;
  sani_->visible = false;
  cartoon_->setInterval(kFlashMs);
  introScene = 1;
}

void IntroScreen::flashScene() {
  if (introStep < kFlashes) {
    if (introStep == 0) host().sound().playEffect(effects::kIntroFlash);
    ++introStep;
    window.background = consoleColor(static_cast<int>(host().random() * 16));
    return;
  }
  window.background = consoleColor(0);
  jelb_->visible = true;
  jelb_->foreground = consoleColor(kTitleColor);
  jelb_->text = "토롱 오목";
  fitLabelToText(*jelb_);
  jelb_->left = 0;
  jelb_->top = kTitleTop;
  introStep = 0;
  introScene = 2;
}

void IntroScreen::swingScene() {
  if (introStep < kSwings) {
    const double mark = (kWidth - jelb_->width) / 2;
    if (rightOf(jelb_->left, mark)) {
      jelb_->left -= kHop;
      ++introStep;
    } else {
      jelb_->left += kHop;
    }
    return;
  }
  introStep = 0;
  introScene = 3;
  host().sound().playEffect(effects::kIntroTitle);
  ani_->left = 0;
  jani_->left = kWidth - jani_->width;
  ani_->top = jani_->top = kStandTop;
  ani_->visible = jani_->visible = true;
}

void IntroScreen::approachScene() {
  // One hop every two ticks: down, then along and back up.
  auto hop = [this](Control& who, double along) {
    if (introStep == 1) {
      who.left += along;
      who.top -= kHop;
      introStep = 0;
    } else {
      who.top += kHop;
      introStep = 1;
    }
  };
  if (!rightOf(ani_->left, kWidth / 3.0)) {
    hop(*ani_, kHop);
  } else if (!rightOf(kWidth * 2.0 / 3.0, jani_->left)) {
    hop(*jani_, -kHop);
  } else {
    introScene = 4;
    introStep = 0;
    cartoon_->setInterval(kIntroduceMs);
  }
}

void IntroScreen::introduceScene(Control& who, const char* line) {
  if (introStep < kGrowSteps) {
    who.width += kDash;  // the top-left corner stays
    who.height += kDash;
    ++introStep;
    return;
  }
  setSpeech(line);
  glb_->left = who.left - glb_->width / 3;
  glb_->top = who.top - kSpeechAbove;
  glb_->visible = true;
  ++introScene;
  introStep = 0;
}

void IntroScreen::pauseScene() {
  if (introStep < kPauseTicks - 1) {
    ++introStep;
    return;
  }
  introStep = kPauseTicks;
  for (Control* who : {ani_, jani_}) {
    who->stretch = false;
    who->width = who->height = IntroPictures::kIconSide;
  }
  setSpeech("이제 그마안~");
  glb_->left = (kWidth - glb_->width) / 2;
  glb_->top = ani_->top - kCheerAbove;
  cartoon_->setInterval(kFinaleMs);
  sceneTicks = 0;
  introScene = 7;
}

void IntroScreen::finaleScene() {
  // A count at or past the last tick ends the finale on this one.
  sceneTicks = sceneTicks < kFinaleTicks ? sceneTicks + 1 : kFinaleTicks;
  // The step still holds the pause's count when the finale begins, so it starts on the second pair.
  const std::size_t pose = introStep == 0 ? 0 : 1;
  ani_->picture = IntroPictures::kHeroRun[pose];
  jani_->picture = IntroPictures::kVillainBob[pose];
  introStep = introStep == 0 ? 1 : 0;
  if (sceneTicks == 1) {
    mani_->visible = true;
    mani_->left = kWidth / 2.0;
    mani_->top = kHeight;
    host().sound().playEffect(effects::kIntroRise);
  }
  if (sceneTicks <= kRiseTicks) mani_->top -= kHop;
  if (sceneTicks == kCheerTick) setSpeech("아이 조아조아 --;");
  if (sceneTicks > kCheerTick) {
    constexpr int kFrames = static_cast<int>(IntroPictures::kCreatureFrames.size());
    const int frame = (maniFrame % kFrames + kFrames) % kFrames;
    mani_->picture = IntroPictures::kCreatureFrames[static_cast<std::size_t>(frame)];
    maniFrame = (frame + 1) % kFrames;
  }
  if (sceneTicks == kFinaleTicks) handOver();
}

}  // namespace omok
