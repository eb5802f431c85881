/*
 * Sets up the intro's window, controls, two timers and exposed variables, and governs how the
 * screen is entered and left. The constructor builds everything, load puts the counters back to
 * their start, and creditsTick and cartoonTick then move the intro along from their timers. Both
 * callbacks rely on the control pointers that addControls fills. Escape asks before leaving, and a
 * confirmed exit goes through handOver, which acts once.
 */
#include "intro/IntroScreen.h"

#include "intro/IntroPictures.h"
#include "intro/LabelFit.h"

namespace omok {

namespace {

constexpr Color kBlack{0, 0, 0};
constexpr Color kSpeechBlue{128, 128, 255};
constexpr int kCartoonStartMs = 500;

constexpr const char* kAskTitle = "흐흠..보는게 신상에 좋은데-_-";
constexpr const char* kAskText = "안 보실건가요?";
constexpr const char* kFarewellTitle = "칼로 찌른다";
constexpr const char* kFarewellText = "밤 늦게 다니지 마시죠..뒤에서 누가칼로...";

// Pictures built here start hidden and take no clicks; startCartoon later shows sani and bimg.
Control picture(const char* name, double left, double top, double width, double height, const char* file,
                bool stretch) {
  return {.name = name,
          .kind = ControlKind::Picture,
          .left = left,
          .top = top,
          .width = width,
          .height = height,
          .picture = file,
          .transparent = true,
          .stretch = stretch,
          .visible = false,
          .clickable = false};
}

}  // namespace

IntroScreen::IntroScreen(ScreenContext context) : Screen(FormId::Intro, context) {
  window = {.title = "토롱오목",
            .width = kWidth,
            .height = kHeight,
            .frameless = true,
            .taskbar = false,
            .background = kBlack};
  // The controls come before the timers, whose callbacks use the pointers set here.
  addControls();
  addVariables();
  credits_ = &addTimer("Timer1", kCreditsMs, true, [this] { creditsTick(); });
  cartoon_ = &addTimer("antmr", kCartoonStartMs, true, [this] { cartoonTick(); });
}

void IntroScreen::addControls() {
  // The labels size themselves here (LabelFit), not in the view: their centring needs the size.
  jelb_ = &addControl({.name = "jelb(0)",
                       .kind = ControlKind::Label,
                       .foreground = kBlack,
                       .transparent = true,
                       .align = Align::Center,
                       .font = {"궁서", 36, false},
                       .visible = false,
                       .clickable = false});
  bimg_ = &addControl(picture("bimg", 104, 192, 305, 73, IntroPictures::kDustTrail, true));
  sani_ = &addControl(picture("sani", 328, 176, 32, 32, IntroPictures::kDashingHero, true));
  ani_ = &addControl(picture("ani", 8, 184, 32, 32, IntroPictures::kHero, true));
  jani_ = &addControl(picture("jani", 464, 168, 31, 32, IntroPictures::kVillain, true));
  mani_ = &addControl(picture("mani", 240, 328, 32, 32, IntroPictures::kCreature, false));
  glb_ = &addControl({.name = "glb",
                      .kind = ControlKind::Label,
                      .left = 168,
                      .top = 120,
                      .foreground = kSpeechBlue,
                      .transparent = true,
                      .align = Align::Center,
                      .font = {"굴림", 12, true},
                      .visible = false,
                      .clickable = false});
  fitLabelToText(*jelb_);
  fitLabelToText(*glb_);
}

void IntroScreen::addVariables() {
  variables.number("creditPhase", creditPhase, 0, kCreditCount - 1);
  // The fade itself peaks at 245: a brightness of 238 still takes a step of 7, while 245 is above
  // 243 and ends the text.
  variables.number("creditBrightness", creditBrightness, 0, 255);
  variables.number("introStarted", introStarted, 0, 1);
  variables.number("introScene", introScene, 0, kSceneCount - 1);
  variables.number("introStep", introStep, 0, kPauseTicks);
  variables.number("sceneTicks", sceneTicks, 0, kFinaleTicks);
  variables.number("maniFrame", maniFrame, 0, static_cast<int>(IntroPictures::kCreatureFrames.size()) - 1);
  variables.readOnly("backColor", [this] { return Value{window.background}; });
}

void IntroScreen::load() {
  glb_->visible = false;
  // Undoes the 50 ms that startCartoon sets for the dash.
  cartoon_->setInterval(kCartoonStartMs);
  // Phase and brightness both at 0 are what makes creditsTick show the big label with its first
  // text.
  creditPhase = creditBrightness = introStarted = introScene = introStep = sceneTicks = maniFrame = 0;
  centreWindow();
}

void IntroScreen::keyDown(int code) {
  if (code != kEscape || dialogOpen_ || handedOver_) return;
  // Stays set through both boxes, so a further Escape meanwhile opens no second question. The
  // finale can still end the intro while a box is up; handOver then ignores the late Yes.
  dialogOpen_ = true;
  const bool leave = host().message(kAskTitle, kAskText, Buttons::YesNo) == Answer::Yes;
  if (leave) host().message(kFarewellTitle, kFarewellText, Buttons::Ok);
  dialogOpen_ = false;
  if (leave) handOver();
}

void IntroScreen::handOver() {
  if (handedOver_) return;
  // Set before the flow is called, so a call that comes back here during the change of screen
  // returns at once.
  handedOver_ = true;
  credits_->stop();
  cartoon_->stop();
  flow().handOver(HandOver::IntroEnded);
}

// The label must already have its final size, so fit it first. A width of 100 gives a left of (721
// - 100) / 2 = 310.5; a text wider than the window gets a negative left and overhangs both sides
// equally.
void IntroScreen::centreInWindow(Control& label) {
  label.left = (kWidth - label.width) / 2;
  label.top = (kHeight - label.height) / 2;
}

}  // namespace omok
