#pragma once

#include <functional>

#include "Script.h"
#include "SimHost.h"
#include "Trace.h"
#include "flow/ScreenFlow.h"
#include "host/Delivery.h"

namespace omok::sim {

// Carries out a script, command by command, on the screen flow over the simulation host.
class Runner {
 public:
  Runner(Script& script, Trace& trace, SimHost& host, ScreenFlow& flow)
      : script_(script), trace_(trace), host_(host), flow_(flow) {}

  // The exit status: 0 ran to the end or the program ended, 1 an expectation failed, 2 a line
  // could not be parsed or carried out (after printing "error LINE: why").
  int run();
  // Asked between steps and between ticks: true stops the run where it is.
  void stopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }

 private:
  void execute(const Command& c);
  // Runs one event handler, then tidies up after it unless the program ended.
  void deliver(const std::function<void()>& handler);
  void settle();
  void ignored(const Command& c);
  // The screen of an event when it exists; a control or menu name it lacks is a script error.
  Screen* target(const Command& c);
  bool shown(FormId id) const { return flow_.state(id) == ScreenState::Shown; }
  void start(const Command& c);
  // Hands the event to whoever the hosts' delivery rule names, or traces it as ignored; false then.
  bool input(const Command& c, const Input& in);
  // A key's press, then its release.
  void key(const Command& c);
  void wait(std::int64_t ms);
  void waitFor(const Command& c);
  void set(const Command& c);
  void expect(const Command& c);

  Script& script_;
  Trace& trace_;
  SimHost& host_;
  ScreenFlow& flow_;
  std::function<bool()> stop_;
  bool failed_ = false;
};

}  // namespace omok::sim
