#include "ui/sound/ScreenSound.h"

#include <QTimer>
#include <utility>
#include <vector>

#include "host/Effects.h"

namespace omok {

ScreenSound::ScreenSound(std::filesystem::path assetFolder) : folder_(std::move(assetFolder)) {}

ScreenSound::~ScreenSound() {
  end();
}

void ScreenSound::playLoop(FormId owner, const std::string& file) {
  if (ended_ || !enabled_) return;
  wanted_ = Piece{owner, file};
  if (!due_) {
    due_ = true;
    QTimer::singleShot(0, &context_, [this] { startWanted(); });
  }
}

void ScreenSound::startWanted() {
  due_ = false;
  std::optional<Piece> piece = std::exchange(wanted_, std::nullopt);
  if (!piece || ended_ || !enabled_) return;
  if (!music_) music_ = std::make_unique<Music>(folder_);
  music_->play(piece->file);
  playing_ = piece->owner;
}

void ScreenSound::setEffectsEnabled(bool on) {
  effectsEnabled_ = on;
  if (!on) {
    effects_.reset();
  } else if (!effects_ && !ended_) {
    effects_ = std::make_unique<EffectPlayer>(
        folder_, std::vector<std::string>(effects::kAll.begin(), effects::kAll.end()));
  }
}

void ScreenSound::playEffect(const std::string& file) {
  if (ended_ || !effectsEnabled_) return;
  if (!effects_) setEffectsEnabled(true);
  effects_->play(file);
}

void ScreenSound::screenClosed(FormId owner) {
  if (wanted_ && wanted_->owner == owner) wanted_.reset();
  if (playing_ == owner) {
    music_.reset();
    playing_.reset();
  }
}

void ScreenSound::end() {
  ended_ = true;
  music_.reset();
  playing_.reset();
  wanted_.reset();
  effects_.reset();
}

}  // namespace omok
