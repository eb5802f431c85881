#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/Dispatcher.h"
#include "host/Host.h"
#include "ui/Music.h"
#include "ui/Pictures.h"

namespace omok {

class FormWindow;

// The platform for the real game: windows, dialogs, timers, pictures and music on Qt.
class QtHost final : public QObject, public Host {
  Q_OBJECT

 public:
  // Pictures and music come from `assetFolder`; the play counter lives in `dataFolder`, which is
  // the asset folder when none is given. The working folder by default, named relatively so that
  // its name never passes through text.
  explicit QtHost(QString assetFolder = QStringLiteral("."), QString dataFolder = {});
  ~QtHost() override;

  Answer message(const std::string& title, const std::string& text, Buttons buttons) override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  double random() override;
  DateTime now() override;
  int desktopWidth() override;
  int desktopHeight() override;
  void screenChanged(FormId id, ScreenEvent event, Screen& screen) override;
  void playMusic(FormId owner, const std::string& file) override;
  std::optional<std::string> readFile(const std::string& name) override;
  bool writeFile(const std::string& name, const std::string& content) override;
  void quit() override;

  // The screens the dispatcher tidies up after every outermost event.
  void attach(ScreenSet& screens) { dispatcher_.attach(screens); }

  // Every event into a screen comes through here. An event that arrives while another handler
  // runs (a timer inside a dialog's event loop) is dropped; false then, or after the end.
  bool dispatch(const std::function<void()>& handler) { return dispatcher_.dispatch(handler); }

  // The event loop, unless the program already ended.
  int run();
  // Views and music go before the screens they draw do.
  void shutdown();

  bool ended() const { return dispatcher_.ended(); }
  const QString& assetFolder() const { return folder_; }
  const QString& dataFolder() const { return dataFolder_; }
  int depth() const { return dispatcher_.depth(); }
  std::int64_t clockMs() const { return elapsed_.elapsed(); }
  FormWindow* view(FormId id) const { return views_[formIndex(id)]; }
  PictureCache& pictures() { return pictures_; }
  Music* music(FormId id) const { return music_[formIndex(id)].get(); }
  // Ticks given to a screen and ticks dropped inside a handler, for the curious.
  std::uint64_t ticksRun() const { return dispatcher_.ticksRun(); }
  std::uint64_t ticksDropped() const { return dispatcher_.ticksDropped(); }

  // Every shown view drawn now from its screen's state.
  void repaintAll();

 private:
  void afterEvent();
  void startWantedMusic();
  void beforeDialog();
  void armTimer();
  void timerDue();
  FormWindow* dialogParent() const;

  QString folder_;
  QString dataFolder_;
  PictureCache pictures_;
  QElapsedTimer elapsed_;
  Dispatcher dispatcher_{[this] { return clockMs(); }};
  QTimer wake_;
  std::mt19937_64 rng_;
  std::array<FormWindow*, kFormCount> views_{};
  std::array<std::unique_ptr<Music>, kFormCount> music_;
  std::array<std::optional<std::string>, kFormCount> musicWanted_;  // asked for, not yet started
  bool musicDue_ = false;
  std::array<Screen*, kFormCount> screens_{};
  std::vector<FormId> shownOrder_;
  std::vector<QPointer<FormWindow>> retired_;  // closed, waiting for deletion
  bool running_ = false;                       // inside run()
};

}  // namespace omok
