// How long a click on the board takes until the computer's reply is drawn: the real game screen
// and its Qt view (offscreen), a fresh stage each time, one click dispatched as the mouse sends
// it, then the window repainted. Prints the median and the slowest of the runs in milliseconds.
//
//   reply_time ASSET_FOLDER [RUNS]
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "board/Board.h"
#include "flow/ScreenFlow.h"
#include "game/GameScreen.h"
#include "ui/windows/FormWindow.h"
#include "ui/windows/Look.h"
#include "ui/windows/QtHost.h"

namespace {

// Every box the game opens is answered at once.
void answerBoxes(QTimer& poll) {
  poll.setInterval(1);
  QObject::connect(&poll, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->accept();
  });
  poll.start();
}

// The first empty cell of the board, counted from the middle outwards.
std::optional<omok::Cell> emptyCell(const omok::Board& board) {
  for (int ring = 0; ring < omok::kBoardSize; ++ring)
    for (int r = 6 - ring; r <= 6 + ring; ++r)
      for (int k = 6 - ring; k <= 6 + ring; ++k)
        if (omok::onBoard(r, k) && board.at(r, k) == 3) return omok::Cell{r, k};
  return std::nullopt;
}

void send(QWidget* to, QEvent::Type type, QPointF at) {
  QMouseEvent e(type, at, to->mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(to, &e);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc < 2) {
    std::fprintf(stderr, "usage: reply_time ASSET_FOLDER [RUNS]\n");
    return 2;
  }
  QApplication app(argc, argv);
  omok::installLook();
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
  QTimer poll;
  answerBoxes(poll);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    omok::QtHost host(folder);
    omok::ScreenFlow flow(host);
    host.attach(flow);
    host.dispatch([&flow] { flow.show(omok::FormId::Game); });
    QApplication::processEvents();
    auto* game = static_cast<omok::GameScreen*>(flow.screen(omok::FormId::Game));
    omok::FormCanvas* canvas = host.view(omok::FormId::Game)->canvas();
    const std::optional<omok::Cell> cell = emptyCell(game->board);
    if (!cell) return 1;
    const QPointF at(112 + 32 * cell->column + 16, 8 + 32 * cell->row + 16);
    const int moves = game->computerMoveCount, paints = canvas->paintCount();
    QElapsedTimer clock;
    clock.start();
    send(canvas, QEvent::MouseButtonPress, at);
    send(canvas, QEvent::MouseButtonRelease, at);
    // The view's pending update drawn, as the event loop would next.
    while (canvas->paintCount() == paints) QApplication::processEvents();
    times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    if (game->computerMoveCount == moves) {
      std::fprintf(stderr, "reply_time: the computer did not reply\n");
      return 1;
    }
    host.shutdown();
  }
  std::sort(times.begin(), times.end());
  std::printf("reply_ms_median %.2f\nreply_ms_max %.2f\n", times[times.size() / 2], times.back());
  return 0;
}
