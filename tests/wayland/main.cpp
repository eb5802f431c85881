#include <gtest/gtest.h>

#include <QApplication>

#include "ui/windows/Look.h"

// Run under a Wayland compositor by tests/wayland/windows.sh, on Qt's Wayland platform.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  omok::installLook();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
