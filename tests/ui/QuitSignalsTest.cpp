/*
 * Checks that a process signal caught by QuitSignals reaches its callback from the event loop, and
 * that quitting the host from there releases a call blocked in a modal box. The first cases use
 * the catcher alone. The parameterised one opens a message or input box, raises SIGTERM while it
 * shows and examines what the blocked call returned.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <csignal>
#include <stdexcept>

#include "UiSupport.h"
#include "ui/shell/QuitSignals.h"

namespace omok {
namespace {

using test::waitUntil;

// A null new action makes sigaction report the current handler without changing it.
void (*handlerOf(int signal))(int) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

TEST(QuitSignals, EachSignalArrivesOnTheEventLoopAndTheOldHandlerComesBack) {
  for (int signal : QuitSignals::kSignals) {
    // Ignoring the signal first gives a recognisable old handler: SIG_DFL appears once the catcher
    // is spent, SIG_IGN only when its destructor restores.
    std::signal(signal, SIG_IGN);
    std::vector<int> seen;
    {
      QuitSignals catcher([&](int s) { seen.push_back(s); });
      EXPECT_NE(handlerOf(signal), SIG_IGN);
      std::raise(signal);
      EXPECT_TRUE(seen.empty()) << "not inside the handler";
      EXPECT_TRUE(waitUntil([&] { return !seen.empty(); }, 2000)) << signal;
      EXPECT_EQ(seen, std::vector<int>{signal});
      // Spent after the first: a second signal would end the program the default way.
      EXPECT_EQ(handlerOf(signal), SIG_DFL);
    }
    EXPECT_EQ(handlerOf(signal), SIG_IGN);
    std::signal(signal, SIG_DFL);
  }
}

TEST(QuitSignals, OnlyOneCatcherAtATime) {
  QuitSignals first([](int) {});
  EXPECT_THROW(QuitSignals([](int) {}), std::logic_error);
}

// The game's own wiring: a signal ends the host from inside an open box, which closes.
class SignalWhileABoxIsOpen : public testing::TestWithParam<bool> {};

TEST_P(SignalWhileABoxIsOpen, EndsTheHostAndClosesTheBox) {
  const bool inputBox = GetParam();
  QTemporaryDir dir;
  QtHost host(dir.path(), dir.path());
  test::HandFlow flow(host);
  flow.create();
  flow.show();
  QuitSignals catcher([&](int) { host.quit(); });
  // Raise once the box is open; never answer it.
  bool raised = false;
  // The dispatch below blocks in the box, so a timer has to raise the signal from inside the box's
  // own event loop.
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!raised && box != nullptr && box->isVisible()) {
      raised = true;
      std::raise(SIGTERM);
    }
  });
  poll.start();
  // Both results start at values a closed box must not give, so No and nullopt can only come from
  // the calls.
  Answer answer = Answer::Yes;
  std::optional<std::string> typed = "untouched";
  bool returned = false;
  host.dispatch([&] {
    if (inputBox)
      typed = host.input("치트코드", "치트키", "치트");
    else
      answer = host.message("끝?", "끝낼까요?", Buttons::YesNo);
    returned = true;
  });
  EXPECT_TRUE(raised);
  EXPECT_TRUE(returned);
  EXPECT_TRUE(host.ended());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  if (inputBox)
    EXPECT_EQ(typed, std::nullopt);
  else
    EXPECT_EQ(answer, Answer::No);
  EXPECT_EQ(host.run(), 0) << "no event loop after the end";
}

INSTANTIATE_TEST_SUITE_P(Boxes, SignalWhileABoxIsOpen, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Input" : "Message"; });

}  // namespace
}  // namespace omok
