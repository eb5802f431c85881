#include <gtest/gtest.h>

#include <QApplication>

#include "ui/sound/Music.h"
#include "ui/windows/Look.h"

// Run under a Wayland compositor by tests/wayland/windows.sh, on Qt's Wayland platform.
int main(int argc, char** argv) {
  omok::nameSoundStream();  // before any thread starts, as the game does
  QApplication app(argc, argv);
  omok::installLook();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
