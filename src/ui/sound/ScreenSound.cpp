/*
 * Turns the screens' requests for music and effects into calls on two players, each made on first
 * need and given its backend by the shared module_. A music request waits in wanted_ until a
 * zero-delay timer starts it; an effect goes straight to its player, or queues in effectsAsked_
 * until a window is exposed. Once end() has set ended_, later requests and callbacks still pending
 * start nothing.
 */
#include "ui/sound/ScreenSound.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

#include "host/Effects.h"
#include "ui/clock/FirstFrame.h"

namespace omok {

ScreenSound::ScreenSound(std::filesystem::path assetFolder) : folder_(std::move(assetFolder)) {}

ScreenSound::~ScreenSound() {
  end();
}

void ScreenSound::playLoop(FormId owner, const std::string& file) {
  if (ended_ || !enabled_) return;
  wanted_ = Piece{owner, file};
  // One timer serves all requests made before it fires: asking for A and then B in one handler
  // leaves B in wanted_, and A never starts.
  if (!due_) {
    due_ = true;
    QTimer::singleShot(0, &context_, [this] { startWanted(); });
  }
}

void ScreenSound::startWanted() {
  due_ = false;
  std::optional<Piece> piece = std::exchange(wanted_, std::nullopt);
  if (!piece || ended_ || !enabled_) return;
  if (!music_) music_ = newPlayer();
  music_->play(piece->file);
  playing_ = piece->owner;
}

void ScreenSound::setEffectsEnabled(bool on) {
  effectsEnabled_ = on;
  if (!on) {
    awaitingExposure_ = false;
    effectsAsked_.clear();
    effects_.reset();
    return;
  }
  if (effects_ || ended_ || awaitingExposure_) return;
  auto exposed = [] {
    const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [](const QWindow* w) { return w->isExposed(); });
  };
  if (exposed()) {
    makeEffects();
    return;
  }
  awaitingExposure_ = true;
  afterFirstFrame(context_, [this] {
    awaitingExposure_ = false;
    if (effectsEnabled_ && !ended_) makeEffects();
  });
}

void ScreenSound::makeEffects() {
  // Switching effects off and on during the wait can bring both a direct call and the deferred
  // callback here; the second keeps the existing player.
  if (effects_) return;
  effects_ = std::make_unique<EffectPlayer>(
      folder_, std::vector<std::string>(effects::kAll.begin(), effects::kAll.end()),
      [this](std::string& why) { return module_.backend(why); });
  for (const std::string& file : std::exchange(effectsAsked_, {})) effects_->play(file);
}

std::unique_ptr<Music> ScreenSound::newPlayer() {
  return std::make_unique<Music>(folder_, [this](std::string& why) { return module_.backend(why); });
}

void ScreenSound::playEffect(const std::string& file) {
  if (ended_ || !effectsEnabled_) return;
  if (effects_) {
    effects_->play(file);
    return;
  }
  // Queued first, because the next call may run makeEffects() at once, which plays what the queue
  // holds.
  effectsAsked_.push_back(file);
  setEffectsEnabled(true);  // made at once if a window shows already
}

void ScreenSound::screenClosed(FormId owner) {
  // Waiting and playing pieces are judged apart: if A's plays while B's waits, closing A stops the
  // player and B's still starts.
  if (wanted_ && wanted_->owner == owner) wanted_.reset();
  if (playing_ == owner) {
    music_.reset();
    playing_.reset();
  }
}

void ScreenSound::end() {
  ended_ = true;
  awaitingExposure_ = false;
  effectsAsked_.clear();
  music_.reset();
  playing_.reset();
  wanted_.reset();
  effects_.reset();
}

}  // namespace omok
