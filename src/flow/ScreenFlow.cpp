#include "flow/ScreenFlow.h"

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
  enum class Action { Show, Hide, Close } action;
  FormId form;
};

struct HandOverRow {
  HandOver step;
  std::vector<FlowStep> steps;
};

using A = FlowStep::Action;

const std::vector<HandOverRow>& handOverTable() {
  static const std::vector<HandOverRow> table{
      {HandOver::ProgramStart, {{A::Show, FormId::Form7}}},
      {HandOver::IntroEnded, {{A::Show, FormId::Form2}, {A::Close, FormId::Form7}}},
      {HandOver::OpeningYes, {{A::Show, FormId::Form6}, {A::Close, FormId::Form2}}},
      {HandOver::OpeningNo, {{A::Show, FormId::Form1}, {A::Close, FormId::Form2}}},
      {HandOver::StoryEnded, {{A::Close, FormId::Form6}, {A::Show, FormId::Form1}}},
      {HandOver::PlayerWon, {{A::Show, FormId::Form6}, {A::Hide, FormId::Form1}}},
      {HandOver::OpenGallery, {{A::Hide, FormId::Form1}, {A::Show, FormId::Form5}}},
      {HandOver::GalleryBack, {{A::Show, FormId::Form1}, {A::Close, FormId::Form5}}},
      {HandOver::OpenMiniGame, {{A::Hide, FormId::Form1}, {A::Show, FormId::Form4}}},
      {HandOver::MiniGameRight, {{A::Hide, FormId::Form4}, {A::Show, FormId::Form1}}},
      {HandOver::MiniGameWrong, {{A::Close, FormId::Form4}, {A::Show, FormId::Form1}}},
      {HandOver::OpenHelp, {{A::Show, FormId::Form3}}},
      {HandOver::HelpOk, {{A::Close, FormId::Form3}}},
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

// Every screen, by the form it is.
constexpr ScreenRow kScreens[] = {
    {FormId::Form1, make<GameScreen>},    {FormId::Form2, make<TitleScreen>},
    {FormId::Form3, make<HelpScreen>},    {FormId::Form4, make<MiniGameScreen>},
    {FormId::Form5, make<GalleryScreen>}, {FormId::Form6, make<StoryScreen>},
    {FormId::Form7, make<IntroScreen>},
};

Factory factory(FormId id) {
  for (const ScreenRow& row : kScreens)
    if (row.id == id) return row.make;
  return nullptr;
}

}  // namespace

ScreenFlow::ScreenFlow(Host& host, Settings settings) : host_(host), settings_(std::move(settings)) {}

ScreenFlow::~ScreenFlow() = default;

void ScreenFlow::handOver(HandOver step) {
  for (const HandOverRow& row : handOverTable()) {
    if (row.step != step) continue;
    for (const FlowStep& s : row.steps) {
      switch (s.action) {
        case A::Show: show(s.form); break;
        case A::Hide: hide(s.form); break;
        case A::Close: close(s.form); break;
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

void ScreenFlow::show(FormId id) {
  const int i = formIndex(id);
  if (!screens_[i]) {
    screens_[i] = factory(id)(ScreenContext{host_, *this, settings_});
    shown_[i] = false;
    Screen& s = *screens_[i];
    host_.screenChanged(id, ScreenEvent::Created, s);
    s.load();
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
  host_.screenChanged(id, ScreenEvent::Closed, *screens_[i]);
  shown_[i] = false;
  closed_.push_back(std::move(screens_[i]));
}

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
