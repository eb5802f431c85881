#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/Sound.h"
#include "ui/sound/Music.h"
#include "ui/sound/SoundModuleLoader.h"

namespace omok {

// The game's sound on the desktop: each screen's own music player, and one for effects. A piece
// asked for inside a handler starts once the event loop has run again, so the window the
// handler shows comes first and the synthesiser's set-up after it. The sound module is loaded
// by the first player that starts a piece.
class ScreenSound final : public Sound {
 public:
  explicit ScreenSound(std::filesystem::path assetFolder);
  ~ScreenSound() override;

  void playLoop(FormId owner, const std::string& file) override;
  void playEffect(const std::string& file) override;

  // Without music nothing plays.
  void setEnabled(bool on) { enabled_ = on; }
  // The screen's music stops with it.
  void screenClosed(FormId owner);
  // Everything stops, and nothing plays from now on.
  void end();

 private:
  void startWanted();
  std::unique_ptr<Music> newPlayer();

  std::filesystem::path folder_;
  SoundModuleLoader module_;  // before the players, which use it until they go
  QObject context_;           // the deferred start goes with this object
  std::array<std::unique_ptr<Music>, kFormCount> music_;
  std::array<std::optional<std::string>, kFormCount> wanted_;  // asked for, not yet started
  std::unique_ptr<Music> effects_;
  bool due_ = false;
  bool enabled_ = true;
  bool ended_ = false;
};

}  // namespace omok
