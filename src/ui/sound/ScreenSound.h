#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Sound.h"
#include "ui/sound/EffectPlayer.h"
#include "ui/sound/Music.h"
#include "ui/sound/SoundModuleLoader.h"

namespace omok {

// The game's sound on the desktop: one music player for the screens' pieces, and one for effects.
// One piece plays at a time: a screen's piece replaces the one another screen played, and goes
// when the screen that asked for it closes. A piece asked for inside a handler starts once the
// event loop has run again, so the window the handler shows comes first and the synthesiser's
// set-up after it. The sound modules are loaded by the first player that needs them, on its thread:
// the outputs by either, the synthesiser by the music alone.
class ScreenSound final : public Sound {
 public:
  explicit ScreenSound(std::filesystem::path assetFolder);
  ~ScreenSound() override;

  void playLoop(FormId owner, const std::string& file) override;
  void playEffect(const std::string& file) override;

  // Without music no screen's piece plays.
  void setEnabled(bool on) { enabled_ = on; }
  // Without effects none plays; with them they are made ready ahead of the first, once the first
  // window has shown (so that it maps before the synthesiser is loaded).
  void setEffectsEnabled(bool on);
  // The screen's music stops with it; another screen's plays on.
  void screenClosed(FormId owner);
  // Everything stops, and nothing plays from now on.
  void end();

 private:
  void startWanted();
  std::unique_ptr<Music> newPlayer();
  void makeEffects();

  std::filesystem::path folder_;
  SoundModuleLoader module_;  // before the players, which use it until they go
  QObject context_;           // the deferred starts go with this object
  struct Piece {
    FormId owner;
    std::string file;
  };

  std::unique_ptr<Music> music_;
  std::optional<FormId> playing_;  // the screen whose piece the player plays
  std::optional<Piece> wanted_;    // asked for, not yet started
  std::unique_ptr<EffectPlayer> effects_;
  std::vector<std::string> effectsAsked_;  // before the effect player was made
  bool awaitingExposure_ = false;          // until the first window shows
  bool due_ = false;
  bool enabled_ = true;
  bool effectsEnabled_ = true;
  bool ended_ = false;
};

}  // namespace omok
