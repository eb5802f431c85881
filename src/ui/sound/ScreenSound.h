#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/Sound.h"
#include "ui/sound/EffectPlayer.h"
#include "ui/sound/Music.h"

namespace omok {

// The game's sound on the desktop: each screen's own music player, and the effects'. A piece
// asked for inside a handler starts once the event loop has run again, so the window the
// handler shows comes first and the synthesiser's set-up after it.
class ScreenSound final : public Sound {
 public:
  explicit ScreenSound(std::filesystem::path assetFolder);
  ~ScreenSound() override;

  void playLoop(FormId owner, const std::string& file) override;
  void playEffect(const std::string& file) override;

  // Without music no screen's piece plays.
  void setEnabled(bool on) { enabled_ = on; }
  // Without effects none plays; with them they are made ready at once, ahead of the first.
  void setEffectsEnabled(bool on);
  // The screen's music stops with it.
  void screenClosed(FormId owner);
  // Everything stops, and nothing plays from now on.
  void end();

 private:
  void startWanted();

  std::filesystem::path folder_;
  QObject context_;  // the deferred start goes with this object
  std::array<std::unique_ptr<Music>, kFormCount> music_;
  std::array<std::optional<std::string>, kFormCount> wanted_;  // asked for, not yet started
  std::unique_ptr<EffectPlayer> effects_;
  bool due_ = false;
  bool enabled_ = true;
  bool effectsEnabled_ = true;
  bool ended_ = false;
};

}  // namespace omok
