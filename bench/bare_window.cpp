// The yardstick for the game's start, memory and idle costs: a bare Qt window of the game
// window's size that draws nothing of its own.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.setFixedSize(540, 520);
  window.show();
  return QApplication::exec();
}
