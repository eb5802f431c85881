/*
 * Plays the chosen story chapter in a window made of labels, a portrait picture and a drawing
 * surface. The timer calls tick(), which passes the chapter and state_ to storyTick(); that calls
 * back through the StoryStage methods to change the controls, the surface, the pointer or the
 * timer's own interval. Clicks and the space key go through advance(), which quickens the typing
 * or leaves a pause, and hands over to the flow once the chapter has ended. load() comes before
 * the first useful tick: until it has decoded the chapters the slots are empty and nothing is
 * typed.
 */
#include "story/StoryScreen.h"

#include "host/Query.h"
#include "story/Utf8.h"

namespace omok {

namespace {

constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
constexpr int kSpace = 32;

}  // namespace

// Keeps the pointers that addControl and addTimer hand back. The methods below write through them
// without a null check, so all four have to be set here.
StoryScreen::StoryScreen(ScreenContext context) : Screen(FormId::Story, context) {
  window = {.title = "오프닝", .width = 637, .height = 479, .closeBox = true, .background = kBlack};

  // A click on either text moves the story on; the portrait takes no clicks.
  terminal_ = &addControl({.name = "baelb",
                           .kind = ControlKind::Label,
                           .left = 32,
                           .top = 24,
                           .foreground = kWhite,
                           .background = kBlack,
                           .autoSize = true,
                           .font = {"굴림", 20.25, false}},
                          [this] { advance(); });
  portrait_ = &addControl({.name = "E1jupic",
                           .kind = ControlKind::Picture,
                           .left = 40,
                           .top = 400,
                           .width = 32,
                           .height = 32,
                           .background = kBlack});
  // Has no position yet; load() gives it one.
  dialogue_ = &addControl({.name = "E1DaeLbl",
                           .kind = ControlKind::Label,
                           .foreground = kWhite,
                           .transparent = true,
                           .autoSize = true,
                           .font = {"굴림체", 14.25, true}},
                          [this] { advance(); });
  // Holds the narrator strip the faces are copied from; never shown.
  addControl({.name = "bpic",
              .kind = ControlKind::Picture,
              .width = 571,
              .height = kFaceSide,
              .picture = kNarratorStrip,
              .visible = false});

  typing_ = &addTimer("E1Tmr", kTypingMs, true, [this] { tick(); });
  addVariables();
}

void StoryScreen::addVariables() {
  // The closures capture this helper by copy, because it is a local that is gone when the method
  // returns.
  const auto number = [](int v) { return Value{static_cast<double>(v)}; };
  variables.readOnly("readPos", [this, number] { return number(state_.readPos); });
  variables.readOnly("waitingForKey", [this, number] { return number(state_.waitingForKey); });
  variables.readOnly("chapterEnded", [this, number] { return number(state_.chapterEnded); });
  variables.readOnly("waitIconPhase", [this, number] { return number(state_.waitIconPhase); });
  variables.readOnly("face", [this, number] { return number(face()); });
  variables.readOnly("commandText", [this] { return Value{encodeUtf8(state_.commandText)}; });
  variables.readOnly("portraitName", [this] { return Value{encodeUtf8(state_.portraitName)}; });
  variables.readOnly("terminalText", [this] { return Value{state_.terminalText}; });
  // An empty cursor name means the default pointer and is reported as plain text; a set one is
  // reported as a picture name.
  variables.readOnly("pointer", [this] {
    return window.cursor.empty() ? Value{std::string("default")} : Value{PictureName{window.cursor}};
  });
}

void StoryScreen::load() {
  // Puts readPos back to 0 with no pause pending, so reading starts at the chapter's first
  // character.
  state_ = StoryState{};
  typing_->setInterval(kTypingMs);
  terminal_->text.clear();
  centreWindow();
  dialogue_->left = 112, dialogue_->top = 383;
  for (int k = 0; k < kChapterSlots; ++k)
    chapterScripts_[static_cast<std::size_t>(k)] = decodeUtf8(chapterText(k));
}

// Read afresh every tick; an index outside the table plays as an empty slot.
std::u32string_view StoryScreen::chapter() {
  const int k = flow().storyChapter();
  if (k < 0 || k >= kChapterSlots) return {};
  // The view points into chapterScripts_, so it holds only until load() decodes the slots again.
  return chapterScripts_[static_cast<std::size_t>(k)];
}

void StoryScreen::tick() {
  // The Quit result can be dropped because nothing follows the call: after a quit the caller must
  // do nothing more.
  storyTick(chapter(), state_, *this);
}

void StoryScreen::advance() {
  if (advanceStory(state_, *this)) flow().handOver(HandOver::StoryEnded);
}

void StoryScreen::clickBackground() {
  advance();
}

void StoryScreen::keyDown(int code) {
  if (code == kSpace) advance();
}

void StoryScreen::keyUp(int /*code*/) {
  // Ends the quick typing that a held space started, from 50 ms back to 100 ms. The release of any
  // key does it.
  typing_->setInterval(kTypingMs);
}

void StoryScreen::closeBox() {
  flow().handOver(HandOver::StoryEnded);
}

int StoryScreen::face() const {
  // Searches from the newest operation back, so the face drawn last wins. The index comes from the
  // source offset: a blit with srcX 285 gives 285 / 95 = 3.
  for (auto op = surface.rbegin(); op != surface.rend(); ++op)
    if (op->kind == DrawOp::Kind::Blit && op->picture == kNarratorStrip)
      return static_cast<int>(op->srcX) / kFaceSide;
  return -1;
}

void StoryScreen::typeCharacter(char32_t c) {
  appendUtf8(dialogue_->text, c);
}

void StoryScreen::clearDialogue() {
  dialogue_->text.clear();
}

void StoryScreen::showPortrait(const std::string& file) {
  portrait_->picture = file;
}

// The view paints the background colour where nothing is drawn.
void StoryScreen::clearSurface() {
  surface.clear();
}

// Only adds to the surface; the caller clears the previous face first. The face number picks a
// square of the strip: face 5 starts at 475 and ends at 570, just inside the 571-pixel width.
// face() relies on srcX being a multiple of kFaceSide.
void StoryScreen::drawFace(int face) {
  DrawOp blit;
  blit.kind = DrawOp::Kind::Blit;
  blit.picture = kNarratorStrip;
  blit.srcX = kFaceSide * face, blit.srcY = 0;
  blit.x = kFaceLeft, blit.y = kFaceTop;
  blit.width = kFaceSide, blit.height = kFaceSide;
  surface.push_back(blit);
}

void StoryScreen::setPointer(const std::string& file) {
  window.cursor = file;
}

void StoryScreen::setInterval(int ms) {
  typing_->setInterval(ms);
}

void StoryScreen::showTerminal(const std::string& text) {
  terminal_->text = text;
}

void StoryScreen::terminalEndingLook() {
  terminal_->align = Align::Center;
  terminal_->font.pointSize = 35;
  terminal_->transparent = true;
}

void StoryScreen::setTerminalColor(Color c) {
  terminal_->foreground = c;
}

Answer StoryScreen::message(const std::string& title, const std::string& text, Buttons buttons) {
  return host().message(title, text, buttons);
}

std::optional<std::string> StoryScreen::input(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) {
  return host().input(prompt, title, defaultText);
}

DateTime StoryScreen::now() {
  return host().now();
}

void StoryScreen::quit() {
  host().quit();
}

}  // namespace omok
