/*
 * Opens the title screen through ScreenFlow and QtHost in a temporary folder and checks the start
 * counter, the greeting, the window's look and what closing it does. Each test writes omoksave.dat
 * before calling open(), because opening the screen reads and updates it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "UiSupport.h"
#include "flow/ScreenFlow.h"
#include "ui/windows/FormWindow.h"

namespace omok {
namespace {

using test::DialogAnswerer;
using test::writeFile;
using test::writeIcon;

// The real title screen, opened through the real screen flow, in a folder of its own.
class TitleWindowTest : public testing::Test {
 protected:
  // The icon has to be in the folder before the title screen is opened and draws it.
  TitleWindowTest() : host(dir.path()), flow(host) {
    writeIcon(dir.filePath("title_icon.ico"), {{32, QColor(200, 0, 200)}});
    host.attach(flow);
  }
  ~TitleWindowTest() override { host.shutdown(); }

  // The answerer deals with the dialogs shown during the dispatch, which would otherwise wait for
  // a user. What it saw is copied out before it is destroyed.
  void open() {
    DialogAnswerer answerer;
    testing::internal::CaptureStderr();  // no music here
    host.dispatch([this] { flow.show(FormId::Title); });
    QApplication::processEvents();
    testing::internal::GetCapturedStderr();
    greetings = answerer.seen;
    ASSERT_NE(host.view(FormId::Title), nullptr);
  }
  // A missing file reads as "(none)", which tells it apart from an empty one.
  QByteArray counter() const {
    QFile f(dir.filePath("omoksave.dat"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
  }

  // The order matters: host is built from dir's path and flow from host, and they are destroyed in
  // reverse.
  QTemporaryDir dir;
  QtHost host;
  ScreenFlow flow;
  std::vector<DialogAnswerer::Seen> greetings;
};

TEST_F(TitleWindowTest, CountsTheStartInItsFolderAndGreets) {
  writeFile(dir.filePath("omoksave.dat"), "6515754274224124\r\n");
  open();
  // Only the twelfth digit moves, from 2 to 3; the digits around it and the line end stay.
  EXPECT_EQ(counter(), QByteArray("6515754274234124\r\n"));
  ASSERT_EQ(greetings.size(), 1u);
  EXPECT_EQ(greetings[0].text, QStringLiteral("안 지우셨군요 휴^^.감동\n설마 2번 하시고 지우는건--"));
  // Nothing but the counter and its lock was left in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral(".omoksave.dat.lock"), QStringLiteral("omoksave.dat"),
                         QStringLiteral("title_icon.ico")}));
}

TEST_F(TitleWindowTest, AFramelessWindowOfTheTitleSizeWithTheIconDrawn) {
  writeFile(dir.filePath("omoksave.dat"), "65157542742204124\r\n");
  open();
  FormWindow& view = *host.view(FormId::Title);
  EXPECT_TRUE(greetings.empty());
  EXPECT_TRUE(view.isVisible());
  EXPECT_TRUE(view.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(view.canvas()->size(), QSize(690, 339));
  const QImage img = view.canvas()->grab().toImage();
  // The icon is 32 pixels wide, so 16 in from its corner at (376, 40) is its middle.
  EXPECT_EQ(img.pixelColor(376 + 16, 40 + 16), QColor(200, 0, 200));
}

TEST_F(TitleWindowTest, AForcedCloseEndsTheProgram) {
  writeFile(dir.filePath("omoksave.dat"), "65157542742204124\r\n");
  open();
  host.view(FormId::Title)->close();
  EXPECT_TRUE(host.ended());
  // The thirteenth digit went from 0 to 1, a single step: closing does not count again.
  EXPECT_EQ(counter(), QByteArray("65157542742214124\r\n"));
}

}  // namespace
}  // namespace omok
