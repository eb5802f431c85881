#include <gtest/gtest.h>

#include <QApplication>

#include "ui/sound/Music.h"
#include "ui/windows/Look.h"

int main(int argc, char** argv) {
  // The views are checked on the offscreen platform: no display needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  omok::nameSoundStream();  // before any thread starts, as the game does
  QApplication app(argc, argv);
  omok::installLook();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
