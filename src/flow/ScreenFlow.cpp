/*
 * Turns a hand-over into a short list of show, hide, close or take-chapter actions found in one
 * table, and runs them in order. A screen is built on its first show by the factory for its FormId
 * and then owned by that form's slot, with a parallel flag telling shown from hidden. Closing
 * moves the screen out of its slot into a holding list, so a later show builds a new one while the
 * old object lasts until collectClosed(). The host is told of each change while the screen still
 * exists.
 */
#include "flow/ScreenFlow.h"

#include <array>
#include <optional>
#include <utility>

#include "gallery/GalleryScreen.h"
#include "game/GameScreen.h"
#include "help/HelpScreen.h"
#include "intro/IntroScreen.h"
#include "minigame/MiniGameScreen.h"
#include "story/StoryScreen.h"
#include "title/TitleScreen.h"

namespace omok {

namespace {

struct FlowStep {
  enum class Action { Show, Hide, Close, TakeChapter } action;
  FormId form;
};

struct HandOverRow {
  HandOver step;
  std::vector<FlowStep> steps;
};

using A = FlowStep::Action;

// Hide keeps the screen object for the next show, while Close makes the next show build a new one:
// MiniGameRight keeps the mini-game, MiniGameWrong discards it.
const std::vector<HandOverRow>& handOverTable() {
  static const std::vector<HandOverRow> table{
      {HandOver::ProgramStart, {{A::Show, FormId::Intro}}},
      {HandOver::IntroEnded, {{A::Show, FormId::Title}, {A::Close, FormId::Intro}}},
      {HandOver::OpeningYes, {{A::Show, FormId::Story}, {A::Close, FormId::Title}}},
      {HandOver::OpeningNo, {{A::Show, FormId::Game}, {A::Close, FormId::Title}}},
      {HandOver::StoryEnded, {{A::Close, FormId::Story}, {A::Show, FormId::Game}}},
      {HandOver::PlayerWon, {{A::Show, FormId::Story}, {A::Hide, FormId::Game}}},
      {HandOver::OpenGallery, {{A::Hide, FormId::Game}, {A::Show, FormId::Gallery}}},
      {HandOver::GalleryBack, {{A::Show, FormId::Game}, {A::Close, FormId::Gallery}}},
      {HandOver::OpenMiniGame, {{A::Hide, FormId::Game}, {A::Show, FormId::MiniGame}}},
      {HandOver::MiniGameRight, {{A::Hide, FormId::MiniGame}, {A::Show, FormId::Game}}},
      {HandOver::MiniGameWrong, {{A::Close, FormId::MiniGame}, {A::Show, FormId::Game}}},
      {HandOver::OpenHelp, {{A::Show, FormId::Help}}},
      {HandOver::HelpOk, {{A::Close, FormId::Help}}},
      {HandOver::StageSetUp, {{A::TakeChapter, FormId::Story}}},
  };
  return table;
}

using Factory = std::unique_ptr<Screen> (*)(ScreenContext);

template <class S>
std::unique_ptr<Screen> make(ScreenContext context) {
  return std::make_unique<S>(context);
}

struct ScreenRow {
  FormId id;
  Factory make;
};

// Every screen, in the order of FormId.
constexpr std::array<ScreenRow, kFormCount> kScreens{{
    {FormId::Game, make<GameScreen>},
    {FormId::Title, make<TitleScreen>},
    {FormId::Help, make<HelpScreen>},
    {FormId::MiniGame, make<MiniGameScreen>},
    {FormId::Gallery, make<GalleryScreen>},
    {FormId::Story, make<StoryScreen>},
    {FormId::Intro, make<IntroScreen>},
}};

// A row left out leaves a default one (the game screen's id, no factory) at the end.
constexpr bool coversEveryScreen() {
  for (int i = 0; i < kFormCount; ++i)
    if (kScreens[static_cast<std::size_t>(i)].id != formAt(i)) return false;
  return true;
}
static_assert(coversEveryScreen(), "kScreens has one row for each FormId, in its order");

// Looks the row up by position, which works because the assertion above fixes the order of the
// rows.
Factory factory(FormId id) {
  return kScreens[static_cast<std::size_t>(formIndex(id))].make;
}

}  // namespace

ScreenFlow::ScreenFlow(Host& host, Settings settings) : host_(host), settings_(std::move(settings)) {}

ScreenFlow::~ScreenFlow() = default;

// A step without a row does nothing. A screen's load() may hand over again from inside this loop;
// the table is constant, so the outer list then carries on with its remaining actions.
void ScreenFlow::handOver(HandOver step, const HandOverValues& values) {
  for (const HandOverRow& row : handOverTable()) {
    if (row.step != step) continue;
    for (const FlowStep& s : row.steps) {
      switch (s.action) {
        case A::Show: show(s.form, values); break;
        case A::Hide: hide(s.form); break;
        case A::Close: close(s.form); break;
        // Changes the chapter without creating or showing a story.
        case A::TakeChapter: storyChapter_ = values.storyChapter; break;
      }
    }
    return;
  }
}

ScreenState ScreenFlow::state(FormId id) const {
  const int i = formIndex(id);
  if (!screens_[i]) return ScreenState::None;
  return shown_[i] ? ScreenState::Shown : ScreenState::Hidden;
}

Screen* ScreenFlow::screen(FormId id) {
  return screens_[formIndex(id)].get();
}

void ScreenFlow::show(FormId id, const HandOverValues& values) {
  const int i = formIndex(id);
  if (!screens_[i]) {
    // A story plays the chapter of the hand-over that creates it.
    if (id == FormId::Story) storyChapter_ = values.storyChapter;
    screens_[i] = factory(id)(ScreenContext{host_, *this, settings_});
    // Cleared before load(), so state() reports Hidden while the screen is still starting.
    shown_[i] = false;
    Screen& s = *screens_[i];
    host_.screenChanged(id, ScreenEvent::Created, s);
    s.load();
    // A close during load() keeps the object in closed_, so its address still identifies it. If
    // the slot is now empty or holds another screen, this call must not go on to show it.
    if (screens_[i].get() != &s) return;  // the start closed it again
  }
  if (shown_[i]) return;
  shown_[i] = true;
  host_.screenChanged(id, ScreenEvent::Shown, *screens_[i]);
}

void ScreenFlow::hide(FormId id) {
  const int i = formIndex(id);
  if (!screens_[i] || !shown_[i]) return;
  shown_[i] = false;
  host_.screenChanged(id, ScreenEvent::Hidden, *screens_[i]);
}

void ScreenFlow::close(FormId id) {
  const int i = formIndex(id);
  if (!screens_[i]) return;
  // The host is told first, while the slot still holds the screen; the move below then leaves the
  // slot null, which state() reports as None.
  host_.screenChanged(id, ScreenEvent::Closed, *screens_[i]);
  shown_[i] = false;
  closed_.push_back(std::move(screens_[i]));
}

// Destroys the closed screens, so it must not run while a handler of one of them is still on the
// call stack.
void ScreenFlow::collectClosed() {
  closed_.clear();
}

std::vector<Screen*> ScreenFlow::liveScreens() {
  std::vector<Screen*> out;
  for (auto& s : screens_)
    if (s) out.push_back(s.get());
  return out;
}

}  // namespace omok
