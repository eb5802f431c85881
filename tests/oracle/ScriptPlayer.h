#pragma once

#include <QDir>
#include <functional>
#include <string>

#include "flow/ScreenFlow.h"
#include "host/Delivery.h"
#include "oracle/DialogAnswers.h"
#include "record/Command.h"
#include "ui/windows/QtHost.h"

namespace omok::oracle {

// Plays a scenario script on the real Qt host, its windows on the offscreen platform: the
// events as the runner delivers them (a click on a control the window shows on top as a real
// mouse click), the timers on a held clock, the boxes answered from the script's queue. After
// each command, each tick and with each box up, `check` is told the moment.
class ScriptPlayer {
 public:
  using Check = std::function<bool(const std::string& where)>;
  ScriptPlayer(QtHost& host, ScreenFlow& flow, QDir workFolder, Check check);

  // Plays to the end, the program's end, an unreadable line or the first failed check; false
  // after a failed check.
  bool play(std::string_view scriptText);

 private:
  void execute(const record::Command& c);
  void deliver(const std::function<void()>& handler) { host_.dispatch(handler); }
  bool shown(FormId id) const { return flow_.state(id) == ScreenState::Shown; }
  // Who receives the command's event: the rule every host follows.
  Delivery receiver(const record::Command& c, const Input& in) const;
  // Delivers the event to its receiver; false when nobody receives it.
  bool send(const record::Command& c, const Input& in);
  void click(const record::Command& c);
  // A real mouse click on the control where its window shows it on top; false where it does not.
  bool pressInWindow(FormId form, const std::string& name);
  // A key's press, then its release.
  void key(const record::Command& c);
  void set(const record::Command& c);
  void runFor(std::int64_t ms, const std::function<bool()>& reached = {});

  QtHost& host_;
  ScreenFlow& flow_;
  QDir work_;
  Check check_;
  std::string where_;
  bool ok_ = true;
  DialogAnswers answers_;
};

}  // namespace omok::oracle
