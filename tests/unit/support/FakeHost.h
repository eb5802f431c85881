#pragma once

#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/Screen.h"
#include "host/Sound.h"

namespace omok::testing {

// Records what the rules ask of the platform and answers from queues. A question with no queued
// answer (a random draw, a Yes/No box, an input box) throws, so a test that did not foresee it
// fails at once instead of looping on a made-up answer; a box with only OK needs none.
class FakeHost : public Host, public Sound {
 public:
  struct Dialog {
    std::string title, text;
  };

  Answer message(const std::string& title, const std::string& text, Buttons buttons) override {
    messages.push_back({title, text});
    if (!answers.empty()) {
      Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    if (buttons == Buttons::YesNo)
      throw std::logic_error("FakeHost: a Yes/No box asked with no answer queued");
    return Answer::Ok;
  }
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override {
    inputs.push_back({title, prompt + "|" + defaultText});
    if (typed.empty()) throw std::logic_error("FakeHost: an input box asked with nothing queued");
    std::optional<std::string> t = typed.front();
    typed.pop_front();
    return t;
  }
  double random() override {
    if (randoms.empty()) throw std::logic_error("FakeHost: a random number was drawn with none queued");
    double r = randoms.front();
    randoms.pop_front();
    return r;
  }
  DateTime now() override { return clock; }
  int desktopWidth() override { return 1024; }
  int desktopHeight() override { return 768; }
  void screenChanged(FormId id, ScreenEvent event, Screen&) override { screenEvents.push_back({id, event}); }
  Sound& sound() override { return *this; }
  void playLoop(FormId, const std::string& file) override { music.push_back(file); }
  void playEffect(const std::string& file) override { effects.push_back(file); }
  void warn(const std::string& text) override { warnings.push_back(text); }
  void quit() override { quitCalled = true; }
  // The files as whole contents, which the change sees as they are.
  FileUpdate updateFile(const std::string& name, std::size_t, const FileChange& change) override {
    auto f = files.find(name);
    const std::string content = change(f == files.end() ? std::nullopt : std::optional(f->second));
    ++writes;
    if (!writable) return FileUpdate::Failed;
    files[name] = content;
    return FileUpdate::Replaced;
  }

  std::vector<Dialog> messages, inputs;
  std::deque<Answer> answers;
  std::deque<std::optional<std::string>> typed;
  std::deque<double> randoms;
  DateTime clock;
  std::vector<std::pair<FormId, ScreenEvent>> screenEvents;
  std::vector<std::string> music, effects, warnings;
  bool quitCalled = false;
  // The working folder: file name to content.
  std::map<std::string, std::string> files;
  bool writable = true;
  int writes = 0;
};

}  // namespace omok::testing
