#include "story/StoryScreen.h"

#include "host/Query.h"
#include "story/Utf8.h"

namespace omok {

namespace {

constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
constexpr int kSpace = 32;

}  // namespace

StoryScreen::StoryScreen(ScreenContext context) : Screen(FormId::Form6, context) {
  window.title = "오프닝";
  window.width = 637;
  window.height = 479;
  window.closeBox = true;
  window.background = kBlack;

  Control terminal;
  terminal.name = "baelb";
  terminal.kind = ControlKind::Label;
  terminal.left = 32, terminal.top = 24;
  terminal.foreground = kWhite;
  terminal.background = kBlack;
  terminal.font = {"굴림", 20.25, false};
  terminal.autoSize = true;
  terminal_ = &addControl(terminal);

  Control portrait;
  portrait.name = "E1jupic";
  portrait.kind = ControlKind::Picture;
  portrait.left = 40, portrait.top = 400, portrait.width = 32, portrait.height = 32;
  portrait.background = kBlack;
  portrait_ = &addControl(portrait);

  Control dialogue;
  dialogue.name = "E1DaeLbl";
  dialogue.kind = ControlKind::Label;
  dialogue.foreground = kWhite;
  dialogue.transparent = true;
  dialogue.font = {"굴림체", 14.25, true};
  dialogue.autoSize = true;
  dialogue_ = &addControl(dialogue);

  // Holds the narrator strip the faces are copied from; never shown.
  Control strip;
  strip.name = "bpic";
  strip.kind = ControlKind::Picture;
  strip.width = 571, strip.height = kFaceSide;
  strip.picture = kNarratorStrip;
  strip.visible = false;
  addControl(strip);

  typing_ = &addTimer("E1Tmr", kTypingMs, true, [this] { tick(); });
}

void StoryScreen::load() {
  flow().storyChapter() = 0;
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
  return chapterScripts_[static_cast<std::size_t>(k)];
}

void StoryScreen::tick() {
  storyTick(chapter(), state_, *this);
}

void StoryScreen::advance() {
  if (advanceStory(state_, *this)) flow().handOver(HandOver::StoryEnded);
}

void StoryScreen::click(const std::string& control) {
  if (control == "baelb" || control == "E1DaeLbl") advance();  // the portrait takes no clicks
}

void StoryScreen::clickBackground() {
  advance();
}

void StoryScreen::keyDown(int code) {
  if (code == kSpace) advance();
}

void StoryScreen::keyUp(int /*code*/) {
  typing_->setInterval(kTypingMs);
}

void StoryScreen::closeBox() {
  flow().handOver(HandOver::StoryEnded);
}

int StoryScreen::face() const {
  for (auto op = surface.rbegin(); op != surface.rend(); ++op)
    if (op->kind == DrawOp::Kind::Blit && op->picture == kNarratorStrip)
      return static_cast<int>(op->srcX) / kFaceSide;
  return -1;
}

std::optional<std::string> StoryScreen::query(std::string_view name) const {
  const std::pair<std::string_view, int> numbers[] = {
      {"readPos", state_.readPos},
      {"waitingForKey", state_.waitingForKey},
      {"chapterEnded", state_.chapterEnded},
      {"waitIconPhase", state_.waitIconPhase},
      {"face", face()},
  };
  for (auto [key, value] : numbers)
    if (name == key) return formatNumber(value);
  if (name == "commandText") return formatText(encodeUtf8(state_.commandText));
  if (name == "portraitName") return formatText(encodeUtf8(state_.portraitName));
  if (name == "terminalText") return formatText(state_.terminalText);
  if (name == "pointer") return window.cursor.empty() ? formatText("default") : formatPicture(window.cursor);
  return Screen::query(name);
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
