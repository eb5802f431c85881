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
#include "record/SessionRecord.h"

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
  // A player's event: the same, written to the session record when one is kept.
  bool dispatch(const record::Command& event, const std::function<void()>& handler);

  // Keeps a record of the session from now on. The timers then run on game time, which stands
  // still inside a handler (a dialog holds it) and when the event loop wakes late, as the
  // scenario runner's clock does, so the record replays tick for tick. Set before the first event.
  void keepRecord(record::SessionRecord& record);
  // Without music no screen's piece is played.
  void setMusicEnabled(bool on) { musicEnabled_ = on; }

  // The event loop, unless the program already ended.
  int run();
  // Views and music go before the screens they draw do.
  void shutdown();

  bool ended() const { return dispatcher_.ended(); }
  const QString& assetFolder() const { return folder_; }
  const QString& dataFolder() const { return dataFolder_; }
  int depth() const { return dispatcher_.depth(); }
  // Milliseconds on the timers' clock: real time, or game time while a record is kept.
  std::int64_t clockMs() const;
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
  void runDueOnGameTime();
  // Game time stands at `at` until leaveHandler().
  void enterHandler(std::int64_t at);
  void leaveHandler();
  void endRecord();
  // Game time for a player's event: before any tick already due.
  std::int64_t eventTime() const;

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
  bool musicEnabled_ = true;
  record::SessionRecord* record_ = nullptr;
  std::int64_t offset_ = 0;             // real time not counted as game time
  std::optional<std::int64_t> frozen_;  // game time inside a handler
};

}  // namespace omok
