#include <gtest/gtest.h>

#include <QApplication>

#include "ui/windows/Look.h"

// Run on X11 under a real window manager by tests/wm/titles.sh.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  omok::installLook();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
