#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sstream>
#include <string>

#include "UiSupport.h"
#include "ui/recording/RecordingHost.h"
#include "ui/windows/FormWindow.h"

namespace omok {
namespace {

// The window manager's close is written as the runner replays it: the close box where the
// window has one, the desktop's close where it has none.
TEST(RecordingHost, AWindowManagersCloseIsWrittenAsTheRunnerReplaysIt) {
  QTemporaryDir dir;
  QtHost host(dir.path());
  host.setMusicEnabled(false);
  std::ostringstream out;
  {
    RecordingHost recording(host, out);
    test::HandFlow flow(host);
    test::RecordingScreen& screen = flow.create();
    screen.window.closeBox = true;
    flow.show();
    host.view(screen.id())->close();
    screen.window.closeBox = false;
    host.view(screen.id())->syncWindow();
    host.view(screen.id())->close();
    EXPECT_TRUE(host.ended());
  }
  const std::string text = out.str();
  EXPECT_NE(text.find("\nclosebox Form3\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\ndesktopclose Form3\n# end of the session\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace omok
