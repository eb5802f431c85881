#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/Sound.h"
#include "ui/sound/EffectPlayer.h"
#include "ui/sound/Music.h"

namespace omok {

// The game's sound on the desktop: one music player for the screens' pieces, and one for effects.
// One piece plays at a time: a screen's piece replaces the one another screen played, and goes
// when the screen that asked for it closes. A piece asked for inside a handler starts once the
// event loop has run again, so the window the handler shows comes first and the synthesiser's
// set-up after it.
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
  // The screen's music stops with it; another screen's plays on.
  void screenClosed(FormId owner);
  // Everything stops, and nothing plays from now on.
  void end();

 private:
  void startWanted();

  std::filesystem::path folder_;
  QObject context_;  // the deferred start goes with this object
  struct Piece {
    FormId owner;
    std::string file;
  };

  std::unique_ptr<Music> music_;
  std::optional<FormId> playing_;  // the screen whose piece the player plays
  std::optional<Piece> wanted_;    // asked for, not yet started
  std::unique_ptr<EffectPlayer> effects_;
  bool due_ = false;
  bool enabled_ = true;
  bool effectsEnabled_ = true;
  bool ended_ = false;
};

}  // namespace omok
