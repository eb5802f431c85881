#include "ui/sound/ScreenSound.h"

#include <QTimer>
#include <utility>

namespace omok {

ScreenSound::ScreenSound(std::filesystem::path assetFolder) : folder_(std::move(assetFolder)) {}

ScreenSound::~ScreenSound() {
  end();
}

void ScreenSound::playLoop(FormId owner, const std::string& file) {
  if (ended_ || !enabled_) return;
  wanted_[formIndex(owner)] = file;
  if (!due_) {
    due_ = true;
    QTimer::singleShot(0, &context_, [this] { startWanted(); });
  }
}

void ScreenSound::startWanted() {
  due_ = false;
  for (int i = 0; i < kFormCount; ++i) {
    std::optional<std::string> file = std::exchange(wanted_[i], std::nullopt);
    if (!file || ended_ || !enabled_) continue;
    auto& m = music_[i];
    if (!m) m = newPlayer();
    m->play(*file);
  }
}

std::unique_ptr<Music> ScreenSound::newPlayer() {
  return std::make_unique<Music>(folder_, [this](std::string& why) { return module_.backend(why); });
}

void ScreenSound::playEffect(const std::string& file) {
  if (ended_ || !enabled_) return;
  if (!effects_) effects_ = newPlayer();
  effects_->play(file, Music::Repeat::Once);
}

void ScreenSound::screenClosed(FormId owner) {
  music_[formIndex(owner)].reset();
  wanted_[formIndex(owner)].reset();
}

void ScreenSound::end() {
  ended_ = true;
  for (auto& m : music_) m.reset();
  wanted_.fill(std::nullopt);
  effects_.reset();
}

}  // namespace omok
